#pragma once

#include "tests/drive/writers/VendorWriter/Dialogue.h"
#include "tests/drive/writers/VendorWriter/Makers.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace support {

/// The library with one vendor's drive, which accepts everything and answers zeros until it is told what to expect.
class VendorRig
{
    CleanDriveRegistry registry;

public:
    /// `values` go into the drive's database entry.
    explicit VendorRig(Maker maker, RegistryValues values = {});

    drive::ICDRDevice* operator->() const { return recorder.Get(); }
    drive::ICDRDevice& operator*() const { return *recorder; }

    /// Ends the dialogue under way, and begins this one.
    void expect(const std::string& text);

    /// Hands over the cue sheet, sets the mode at double speed and empties the log.
    void prepare(const CueSheet& sheet, drive::WriteMode mode, bool isTest = false);

    drive::Result step(drive::WriteStep which) const { return WriteRoutines(*recorder).step(which); }

    /// Passes sectors through the builder and the writer, and waits for the request block.
    drive::SRB_ExecSCSICmd write(drive::TSectorMode mode, int lba, Bytes sectors, bool isLast = false) const;

    drive::TDriverCaps caps() const;

    ScriptedTarget drive{"VINTAGE", "Recorder"};

private:
    testing::ScopedTrace trace;
    std::optional<Dialogue> dialogue;
    AspiBus bus;
    AspiLayer layer{bus};
    DriveLibrary library;
    drive::Ref<drive::ICDRDevice> recorder;
};

/// The bytes with the halves of every 16-bit word exchanged.
Bytes swapped(ByteView bytes);

/// By how many milliseconds `call` moves the clock on.
std::uint32_t timeTakenBy(const std::function<void()>& call);

} // namespace support
