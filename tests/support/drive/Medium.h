#pragma once

#include "tests/support/drive/SectorCodes.h"

#include <map>
#include <optional>
#include <set>

namespace support {

/// The kinds of medium, by their MMC profile numbers.
enum class Profile : std::uint16_t
{
    CdRom = 0x08,
    CdR = 0x09,
    CdRw = 0x0A,
    DvdRom = 0x10,
    DvdR = 0x11,
    DvdRam = 0x12,
    DvdRwOverwrite = 0x13,
    DvdRw = 0x14,
    DvdPlusRw = 0x1A,
    DvdPlusR = 0x1B,
    DdcdR = 0x21,
    DdcdRw = 0x22,
    DvdPlusRDoubleLayer = 0x2B,
};

constexpr int kStandardPause = 150;
constexpr int kSectorsPerEccBlock = 16;
constexpr std::uint8_t kDataControl = 0x04;
constexpr std::uint8_t kXaSessionFormat = 0x20;

struct Track
{
    int number = 1;
    int session = 1;
    std::uint8_t control = kDataControl;
    SectorType type = SectorType::Mode1;
    int pauseStart = 0;         ///< index 0
    int start = 0;              ///< index 1
    int end = 0;                ///< the first address behind the track, or its next writable one while it is open
    std::vector<int> indices{}; ///< the addresses of index 2 and up
    std::string isrc{};
    bool isOpen = false;
    bool isDamaged = false; ///< left behind by an interrupted write; nothing can follow it
    std::optional<int> reservedEnd{};
};

/// A closed session.
struct Session
{
    int leadOut = 0;
    std::uint8_t format = 0;
};

/// One recorded sector.
struct Frame
{
    SectorType type = SectorType::Mode1;
    Bytes bytes{};      ///< on a CD all 2352 bytes, descrambled; on a DVD the 2048 user bytes
    Bytes subchannel{}; ///< 96 interleaved symbols if the host supplied them
};

/// The background format of a DVD+RW, as READ DISC INFORMATION numbers it.
enum class BackgroundFormat : std::uint8_t
{
    None,
    Stopped,
    Running,
    Complete
};

/// A disc: plain data that a test may set up and inspect freely.
struct Medium
{
    Profile profile = Profile::CdRom;
    int capacity = 0;    ///< the last possible start of the lead-out
    int leadInStart = 0; ///< the (negative) address at which the first lead-in of a recordable CD begins

    std::vector<Track> tracks{};
    std::vector<Session> sessions{};
    bool isComplete = false; ///< no further session can be added
    std::string catalogue{};
    /// Where the Q tells the catalogue number in place of the position, as it does in about one frame in a hundred.
    std::set<int> catalogueFrames{};
    /// Where a scratch makes the Q read otherwise than it was recorded: by address, the bits that flip in each of the
    /// ten data bytes. The CRC reads as recorded.
    std::map<int, Bytes> scratches{};
    Bytes cdText{}; ///< 18-byte packs

    /// What has been recorded, by address; after a raw write that includes lead-in and lead-out.
    std::map<int, Frame> frames{};
    /// Whether the tracks hold `pressedData` wherever `frames` has nothing.
    bool isPressed = false;
    std::set<int> unreadable{};

    BackgroundFormat backgroundFormat = BackgroundFormat::None;
    std::optional<int> layerBreak{}; ///< set by the host on a double-layer disc

    bool isCd() const;
    bool isRewritable() const;
    /// Whether sectors are written in any order into one formatted track.
    bool isOverwritable() const;
    bool isBlank() const { return tracks.empty(); }

    /// Whether the last session has tracks but is not closed.
    bool hasOpenSession() const;
    const Track* trackAt(int lba) const;
    const Track* findTrack(int number) const;
    int nextTrackNumber() const;

    /// Where the next track's index 1 will lie, given the pause that precedes it within a CD session.
    int nextTrackStart(int pause = kStandardPause) const;
    /// Where the lead-in of a CD's open or next session begins.
    int nextLeadInStart() const;

    /// The sector at `lba` of the program area, unless it is unreadable.
    std::optional<Frame> frameAt(int lba) const;
    /// The 96 sub-channel symbols at `lba`, as recorded or as the drive generated them.
    Bytes subchannelAt(int lba) const;

    /// Adds `track` as the next one of the open session.
    Track& addTrack(Track track);
    void closeSession(std::uint8_t format, bool allowsNextSession);
    /// Makes an overwritable medium one track of `size` empty sectors.
    void format(int size);
    void erase();
};

/// What sector `lba` of a pressed disc holds: its user data, or for audio all of it. No two sectors are alike.
Bytes pressedData(int lba, std::size_t size);

/// One track of a pressed CD.
struct TrackPlan
{
    SectorType type = SectorType::Audio;
    int length = 300;
    int pause = kStandardPause;
    int session = 1;
    std::string isrc{};
};

Medium pressedCd(const std::vector<TrackPlan>& plan, int firstTrackNumber = 1);

/// Three audio tracks at 0, 750 and 1200 with the lead-out at 1725. Only track 2 has a pause of its own, of 150
/// sectors. The disc has a catalogue number, and track 1 an ISRC.
Medium audioDisc();
/// A Mode 1 track at 0, then audio tracks at 750 and 1350, with the lead-out at 1725.
Medium mixedDisc();
/// Audio tracks at 0 and 750 with a lead-out at 1200, then an XA session from 12600 to 13200.
Medium twoSessionDisc();
Medium pressedDvd(int sectors = 4096);

/// A recordable medium as it is sold: only a DVD-RAM comes formatted. The lead-in of a CD begins at 97:26:66.
Medium blankMedium(Profile profile);
/// A DVD+RW, DVD-RAM or restricted-overwrite DVD-RW that is formatted to its end.
Medium formattedMedium(Profile profile);

} // namespace support
