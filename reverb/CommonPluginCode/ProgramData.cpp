#include "reverb/CommonPluginCode/ProgramData.h"

#include <algorithm>
#include <cmath>

namespace reverb {

void CProgramData::setValue(int index, float value)
{
    if (!std::isnan(value))
        block.values[index] = std::clamp(value, 0.0F, 1.0F);
}

void CProgramData::setName(std::string_view name)
{
    decltype(block.name) field{};
    name.substr(0, name.find('\0')).copy(field.data(), field.size() - 1);
    block.name = field;
}

} // namespace reverb
