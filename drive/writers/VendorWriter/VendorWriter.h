#pragma once

#include "drive/device/CDRDevice.h"
#include "drive/writers/VendorWriter/Codes.h"

namespace drive {

/// The speed mask of single and double speed.
constexpr std::uint32_t kSingleAndDoubleSpeed = 0b11;

/// The sector modes that every maker's drives read.
constexpr std::uint32_t kCommonReadModes =
    SectorModeMask(TSectorMode::Mode1, TSectorMode::Mode2Form1, TSectorMode::Mode2Form1Subheader,
                   TSectorMode::Mode2Mixed, TSectorMode::Mode2Formless, TSectorMode::Mode1Raw, TSectorMode::Audio);

/// The sector modes that most of them write track at once.
constexpr std::uint32_t kCommonWriteModes =
    SectorModeMask(TSectorMode::Mode1, TSectorMode::Mode2Form1, TSectorMode::Mode2Mixed, TSectorMode::Mode2Formless,
                   TSectorMode::Audio);

/// How a maker's drives read, unless the database entry says otherwise.
struct ReadDefaults
{
    std::uint32_t sectorModes = kCommonReadModes;
    std::uint32_t speeds = ReaderSettings::kBasicSpeeds;
    const char* dataSpeedsName = "SupportedReadDataSpeed";
    bool upcAndIsrc = false;
    bool audioLsf = true;
    TSetSpeedProc setSpeed;
};

/// What a driver offers in session at once or in disc at once.
struct ModeOffer
{
    bool supported = false;
    bool testWrite = false;
    bool cdText = false;
    bool indexes = false;
    std::uint32_t sectorModes = 0;
};

/// What a driver tells the host in its capability record. Each writes track at once, also as a test.
struct WriteOffer
{
    std::uint16_t version;
    std::string_view name;
    std::uint32_t speeds;
    std::uint32_t taoModes = kCommonWriteModes;
    ModeOffer sao{};
    ModeOffer dao{};
    bool directWrite = false;
    bool recover = false;
    bool closeTrack = false;
    bool rewritable = false;
    bool audioLsf = true;
    bool load = false;
};

// The database values that most drivers take their offer from
std::uint32_t WriteSpeedsOf(const TDriverInfo& entry, std::uint32_t fallback = kSingleAndDoubleSpeed);
bool LoadSupportOf(const TDriverInfo& entry, bool fallback);

/// The vendor page that holds the speed on most of these drives.
constexpr std::uint8_t kDriveControlPage = 0x31;

/// That page with nothing but a speed code in byte 2.
ModePage SpeedCodePage(std::uint8_t code);

// These drives answer MODE SENSE with one block descriptor, so these places in the list hold whatever the header says.
constexpr std::size_t kSensedBlockLengthOffset = 10;
constexpr std::size_t kSensedPageOffset = 12;

/// The sizes that go with `CompactMode2Sectors`.
SectorSizes CompactedSizes(TSectorMode mode, std::uint32_t known = kStandardModes);

/// The shape that the recorders from before MMC share. A driver gives its defaults and its offer, and fills in the
/// steps below with its maker's commands.
class TVendorWriter : public TCDRDevice
{
public:
    Result GetDriverInfo(TDriverCaps& caps) final;

    /// The mode's routines are installed only once the drive has taken the mode, as it holds whatever page it had
    /// before: a test would burn, or a write would not.
    Result SetWriteMode(std::uint8_t speed, ByteBool test, WriteMode mode) final;

    Result ReadDiscLayout(TDiscLayout& layout, std::uint32_t flags) final;

    // Most of these drives need neither.
    Result RepairTrack(std::uint8_t /*track*/) override { return Result::Done; }
    Result CloseTrack(std::uint8_t /*track*/) override { return Result::Done; }

protected:
    TVendorWriter(const DriveIdentity& identity, const TDriverInfo& entry, const ReadDefaults& defaults,
                  const WriteOffer& offer);

    // Choosing a write mode

    /// Installs the procedure, the writer and the builder of each mode that the driver serves, once the drive has taken
    /// the mode. It finds routines that refuse in place, and leaves them for every other mode.
    virtual void InstallMode(WriteMode mode) = 0;

    /// Tells the drive the mode, `writeSpeed` and `testWrite`.
    virtual Result SelectMode(WriteMode mode) = 0;

    /// Asks twice, as the first answer may only report that the medium has changed.
    bool IsReady();

    // Track at once

    Result ModeProc0(WriteStep step, std::intptr_t& result) override;
    virtual Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) = 0;
    virtual Result EndTrack() { return ResultOf(SynchronizeCache()); }

    /// Whether the first step of a write goes back to the first track, as `SetCueSheet` does.
    bool beginRewinds = false;

    // Disc at once

    /// The current track's gap for the step PreGap or PostGap, in the track's own sector mode. Taking the post-gap
    /// moves on to the next track.
    GapSectors TakeGap(WriteStep step);

    // The disc layout

    /// Fills a cleared record and a cleared track table. The drive is ready.
    virtual Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) = 0;

    // Each of these does its work only when the layout flags ask for it, and the drive can.

    void ReadTrackIsrc(int number, std::uint32_t flags);
    void ReadAllIsrcs(const TDiscLayout& layout, std::uint32_t flags);
    void ReadDiscUpc(TDiscLayout& layout, std::uint32_t flags);
    void DetectGaps(const TDiscLayout& layout, std::uint32_t flags);

    /// Detects no post-gap before it has all the pre-gaps.
    void DetectPreGapsThenPostGaps(const TDiscLayout& layout, std::uint32_t flags);

    /// Asks whatever the drive is known to support.
    void QueryUpc(TDiscLayout& layout);

    /// Reports a disc of the plain type as an audio disc when it begins with an audio track.
    void RecogniseAudioDisc(TDiscLayout& layout);

    const WriteOffer offer;

private:
    std::optional<Reply> ReadSubchannelCode(std::uint8_t format, std::uint8_t track);
};

} // namespace drive
