#include <stdexcept>

extern "C" [[gnu::dllexport]] bool catchesItsOwnException()
{
    try {
        throw std::runtime_error("thrown inside");
    } catch (const std::runtime_error&) {
        return true;
    }
}
