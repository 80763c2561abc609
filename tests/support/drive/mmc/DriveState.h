#pragma once

#include "tests/support/drive/DriveModel.h"
#include "tests/support/drive/mmc/Recording.h"

#include <memory>

namespace support::mmc {

constexpr std::uint8_t kWriteParametersPage = 0x05;

/// The audio status of READ SUB-CHANNEL.
enum class AudioStatus : std::uint8_t
{
    Playing = 0x11,
    Paused = 0x12,
    None = 0x15
};

/// Everything a simulated drive remembers from one command to the next.
struct DriveState
{
    DriveState(DriveModel driveModel, std::optional<Medium> loaded);

    DriveModel model;
    std::optional<Medium> medium;
    bool isTrayOpen = false;
    bool isLocked = false;
    bool hasMediumChanged = false;

    /// The current values of the changeable mode pages, each from its page code on.
    std::map<std::uint8_t, Bytes> pages;
    std::uint32_t blockLength = kUserBytes;
    std::uint8_t density = 0;

    /// The speeds asked for, in kB/s; the drive runs at the fastest of its own that is not above them.
    std::uint32_t readSpeedLimit = 0xFFFF;
    std::uint32_t writeSpeedLimit = 0xFFFF;

    int position = 0;
    AudioStatus audioStatus = AudioStatus::None;

    /// While `busyPollsLeft` is above 0, commands that need the medium fail with `busySense`.
    Sense busySense;
    int busyPollsLeft = 0;
    int backgroundPollsLeft = 0;

    /// The CD write under way.
    std::unique_ptr<Recording> recording;
    /// The copy of the medium that a test write goes to.
    std::optional<Medium> rehearsal;

    bool isLoaded() const { return medium && !isTrayOpen; }
    Medium& disc() { return medium.value(); }
    WriteParameters writeParameters() const { return WriteParameters(pages.at(kWriteParametersPage)); }

    /// What writes go to. Media without test writing ignore that flag, as they do in real drives.
    Medium& writeTarget();

    /// The drive's speeds for the medium it holds, ascending, in kB/s.
    std::vector<std::uint32_t> speeds() const;
    std::uint32_t speedWithin(std::uint32_t limit) const;

    /// Goes on with an operation in the background if the host asked for an immediate return.
    void stayBusy(bool isImmediate, Sense reason);
    /// Ends the write under way, complete or not.
    void finishRecording();
    /// Drops what belongs to the medium that is leaving.
    void releaseMedium();
};

} // namespace support::mmc
