#pragma once

#include "drive/config/HostOptions.h"
#include "drive/device/CDRomDevice.h"
#include "drive/scsi/AspiLayer.h"
#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/ScriptedTarget.h"
#include "tests/support/drive/SimulatedDrive.h"
#include "tests/support/drive/library/DriveRegistry.h"

#include <gmock/gmock.h>

namespace support {

/// A command as the tests write it down: its block, then "< n" for n bytes in, or "> " and the bytes out.
inline std::string notation(const LoggedCommand& command)
{
    const auto hex = [](const Bytes& bytes) {
        std::string text;
        for (const std::uint8_t byte : bytes)
            text += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
        return text;
    };
    if (command.direction == Direction::In)
        return hex(command.cdb) + " < " + std::to_string(command.length);
    return hex(command.cdb) + (command.direction == Direction::Out ? " > " + hex(command.data) : "");
}

using Commands = std::vector<std::string>;

/// A reader driver, or one derived from it, in front of one target, on a machine with an empty database.
template <class Drive, class Driver = drive::TCDRomDevice>
class ReaderRig
{
public:
    template <class... Arguments>
    explicit ReaderRig(Arguments&&... arguments) : target(std::forward<Arguments>(arguments)...)
    {
        bus.attach(target);
        drive::LoadAspiLayer(0);
        reader.emplace(drive::IdentifyDrive({}).value(), nullptr);
        target.clearLog();
    }

    ~ReaderRig()
    {
        drive::hostOptions = {};
        drive::UnloadAspiLayer();
    }

    /// Makes the driver again, from an entry with these values.
    void configure(const RegistryValues& values)
    {
        storeInDatabase("Entry", values);
        const drive::TDriverInfo entry(databasePath("Entry"));
        reader.emplace(drive::IdentifyDrive({}).value(), &entry);
        target.clearLog();
    }

    Driver* operator->() { return &*reader; }
    Driver& operator*() { return *reader; }

    /// The commands since the last call.
    Commands sent()
    {
        Commands commands;
        for (const LoggedCommand& command : target.log())
            commands.push_back(notation(command));
        target.clearLog();
        return commands;
    }

    Drive target;

private:
    CleanDriveRegistry registry;
    AspiBus bus;
    AspiLayer layer{bus};
    std::optional<Driver> reader;
};

using ScriptedReader = ReaderRig<ScriptedTarget>;
using SimulatedReader = ReaderRig<SimulatedDrive>;

} // namespace support
