#pragma once

#include "drive/api/Tesselhw.h"

#include <memory>
#include <string>
#include <vector>

namespace examples {

/// "tesselhw.dll", loaded and started. Let go of every drive before this object.
class DriveLibrary
{
public:
    explicit DriveLibrary(const std::string& path);
    ~DriveLibrary();

    /// The drives that belong to no changer.
    std::vector<drive::Ref<drive::ICDRomDevice>> drives() const;

private:
    std::unique_ptr<void, void (*)(void*)> module;
    drive::TDscDriverDone done;
    drive::Ref<drive::IHardwareList> devices;
};

/// Sense data in the library's words, such as "MEDIUM ERROR, WRITE ERROR".
std::string describeSense(drive::IBlockDevice& device, const drive::TSenseArea& sense);

/// Throws unless `result` is Done, with what the drive had to say about its last command.
void check(drive::IBlockDevice& device, drive::Result result, const std::string& action);

} // namespace examples
