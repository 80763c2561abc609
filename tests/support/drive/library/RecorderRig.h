#pragma once

#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/ScriptedTarget.h"
#include "tests/support/drive/SimulatedDrive.h"
#include "tests/support/drive/library/Burner.h"
#include "tests/support/drive/library/DriveLibrary.h"
#include "tests/support/drive/library/DriveRegistry.h"

namespace support {

/// The database key that the library gives the drive of `recorderModel`.
constexpr const char* kRecorderKey = R"(Writer\EXAMPLE_DVD-RW_W200_____)";

/// A blank medium. On a CD the lead-in is cut to 300 sectors, which keeps raw writing quick.
Medium quickBlank(Profile profile = Profile::CdR);

/// The usual recorder, which also knows the track table and the stream command.
DriveModel vendorCommandModel();

/// The library with one simulated recorder, as a host has it when it is about to write: the drive has been probed,
/// its layout and capabilities have been read, and the log is empty.
class RecorderRig
{
    CleanDriveRegistry registry;

public:
    /// `values` go into the drive's database entry over what the probe found.
    explicit RecorderRig(std::optional<Medium> medium = quickBlank(), const RegistryValues& values = {},
                         const DriveModel& model = recorderModel(), std::uint32_t initFlags = 0);

    drive::ICDRDevice* operator->() const { return recorder.Get(); }
    drive::ICDRDevice& operator*() const { return *recorder; }
    Medium& medium() { return drive.medium(); }

    drive::TDiscLayout layout(std::uint32_t flags = 0) const;
    drive::TTrackEntry track(int number) const;
    drive::TDriverCaps caps() const;

    /// Hands over the cue sheet, sets the mode and empties the log.
    WriteRoutines prepare(const CueSheet& sheet, drive::WriteMode mode, bool isTest = false);

    /// The logged commands with this operation code, as hexadecimal text.
    std::vector<std::string> cdbs(std::uint8_t opcode) const;

    /// The write parameters page as it was last sent, from its page code on.
    Bytes lastWriteParameters() const;

    SimulatedDrive drive;

    /// Every command passes through here on its way to the drive: to be logged, failed or answered otherwise.
    ScriptedTarget port;
    AspiBus bus;

private:
    AspiLayer layer{bus};
    DriveLibrary library;
    drive::Ref<drive::ICDRDevice> recorder;
};

/// "2A 00 10", as `fromHex` takes it.
std::string toHex(ByteView bytes);

/// The same for `count` bytes from `offset`.
std::string toHex(ByteView bytes, std::size_t offset, std::size_t count);

} // namespace support
