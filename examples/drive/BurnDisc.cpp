// Lists the drives, shows the discs in them, burns a small disc and reads it back. The drives are simulated; everything
// between them and this program is the real library.

#include "examples/drive/Burn.h"
#include "examples/drive/DriveLibrary.h"
#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/SimulatedDrive.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <sstream>

namespace examples {
namespace {

using drive::TSectorMode;

constexpr std::size_t kDataSectorSize = 2048;
constexpr std::size_t kAudioSectorSize = 2352;
constexpr int kSectorsPerSecond = 75;

/// A reader with a two-session disc and a recorder with a blank one, behind "WNASPI32.DLL".
struct SimulatedMachine
{
    SimulatedMachine()
    {
        recorder.state().model.busyPolls = 0;
        bus.attach(reader, {.target = 0}, 'D');
        bus.attach(recorder, {.target = 1}, 'E');
        bus.completeLater();
    }

    support::SimulatedDrive reader{{}, support::twoSessionDisc()};
    support::SimulatedDrive recorder{support::recorderModel(), support::blankMedium(support::Profile::CdR)};
    support::AspiBus bus;
    support::AspiLayer layer{bus};
};

/// Lines for the console and for a file.
class Report
{
public:
    explicit Report(const std::string& path)
    {
        file.exceptions(std::ios::failbit | std::ios::badbit);
        file.open(path, std::ios::binary);
    }

    template <class... Parts>
    void line(const Parts&... parts)
    {
        std::ostringstream text;
        (text << ... << parts) << '\n';
        std::cout << text.str() << std::flush;
        file << text.str() << std::flush;
    }

private:
    std::ofstream file;
};

TrackImage dataTrack(int sectors)
{
    TrackImage track{TSectorMode::Mode1, kDataSectorSize, {}};
    for (int number = 1; track.length() < sectors; ++number) {
        const std::string line = "This is line " + std::to_string(number) + " of the data track.\r\n";
        track.bytes.insert(track.bytes.end(), line.begin(), line.end());
    }
    track.bytes.resize(sectors * kDataSectorSize);
    return track;
}

TrackImage toneTrack(int hertz, int seconds, const std::string& isrc)
{
    constexpr int kSampleRate = 44100;
    constexpr double kAmplitude = 8000;
    std::vector<std::uint8_t> second;
    for (int frame = 0; frame < kSampleRate; ++frame) {
        const auto sample = static_cast<int>(kAmplitude * std::sin(2 * std::numbers::pi * hertz * frame / kSampleRate));
        const auto low = static_cast<std::uint8_t>(sample);
        const auto high = static_cast<std::uint8_t>(sample >> 8);
        second.insert(second.end(), {low, high, low, high});
    }

    TrackImage track{TSectorMode::Audio, kAudioSectorSize, {}, isrc};
    while (track.length() < seconds * kSectorsPerSecond)
        track.bytes.insert(track.bytes.end(), second.begin(), second.end());
    return track;
}

const char* nameOf(drive::TrackKind kind)
{
    if (kind == drive::TrackKind::Audio)
        return "audio";
    return kind == drive::TrackKind::Mode1 ? "Mode 1" : "Mode 2";
}

void showDisc(Report& report, drive::ICDRomDevice& device)
{
    drive::TDiscLayout layout{};
    check(device, device.ReadDiscLayout(&layout, 0), "ReadDiscLayout");
    if (layout.DiscStatus == drive::kDiscEmpty)
        return report.line("    a blank disc with room for ", layout.FreeBlocks, " sectors");

    report.line("    track  session    kind   start  length  ISRC");
    for (std::uint8_t number = 1; number <= layout.TrackCount; ++number) {
        drive::TTrackEntry track{};
        device.GetTrackInfo(number, &track, drive::kLayoutIsrc);
        report.line(std::setw(9), +track.Number, std::setw(9), +track.Session, std::setw(8), nameOf(track.Kind),
                    std::setw(8), +track.Start, std::setw(8), +track.Length, "  ",
                    track.IsrcValid ? std::string(track.Isrc.begin(), track.Isrc.end()) : "-");
    }
}

std::vector<std::uint8_t> readTrack(drive::ICDRomDevice& device, std::uint8_t number, const TrackImage& like)
{
    constexpr int kSectorsPerRead = 25;
    drive::TTrackEntry entry{};
    device.GetTrackInfo(number, &entry, 0);
    check(device, drive::ResultOf(device.SelectReadMode(&entry, like.mode)), "SelectReadMode");
    drive::TReadSectorsProc read;
    device.GetReadRoutine(&read);

    std::vector<std::uint8_t> bytes(like.bytes.size());
    for (int sector = 0; sector < like.length(); sector += kSectorsPerRead) {
        const int count = std::min(kSectorsPerRead, like.length() - sector);
        check(device, read(entry.Start + sector, count, like.mode, &bytes[sector * like.sectorSize]), "reading");
    }
    return bytes;
}

void burnAndCompare(Report& report, drive::ICDRDevice& recorder)
{
    constexpr int kBarWidth = 40;
    constexpr int kProgressLines = 5;
    const std::vector tracks = {dataTrack(300), toneTrack(440, 4, "ZZAB10700001"), toneTrack(660, 5, "ZZAB10700002")};

    report.line("\nWriting ", tracks.size(), " tracks disc at once on ",
                recorder.GetDeviceRecord()->DisplayName.data());
    burnDisc(recorder, tracks, [&report, shown = 0](int written, int total) mutable {
        if (written * kProgressLines / total == shown)
            return;
        shown = written * kProgressLines / total;
        const int filled = written * kBarWidth / total;
        report.line("    [", std::string(filled, '#'), std::string(kBarWidth - filled, '.'), "] ", std::setw(4),
                    written, " of ", total, " sectors");
    });

    report.line("\nReading it back");
    showDisc(report, recorder);
    std::uint8_t number = 0;
    for (const TrackImage& track : tracks) {
        if (readTrack(recorder, ++number, track) != track.bytes)
            throw std::runtime_error("track " + std::to_string(number) + " is not what was written");
        report.line("    track ", +number, ": all ", track.bytes.size(), " bytes are as written");
    }
}

void run(const std::string& libraryPath, const std::string& reportPath)
{
    Report report(reportPath);
    SimulatedMachine machine;
    const DriveLibrary library(libraryPath);

    drive::Ref<drive::ICDRDevice> recorder;
    for (const auto& device : library.drives()) {
        const drive::TDeviceRecord& record = *device->GetDeviceRecord();
        report.line(record.DisplayName.data(), ", a ", record.ReadOnlyDrive ? "reader" : "recorder", " on adapter ",
                    +record.Adapter, ", target ", +record.Target);
        showDisc(report, *device);
        if (!recorder)
            recorder = device.As<drive::ICDRDevice>();
    }
    if (!recorder)
        throw std::runtime_error("there is no recorder");
    burnAndCompare(report, *recorder);
}

} // namespace
} // namespace examples

int main(int argc, char** argv)
{
    try {
        if (argc != 3)
            throw std::runtime_error("usage: burn_disc LIBRARY.dll REPORT.txt");
        examples::run(argv[1], argv[2]);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
