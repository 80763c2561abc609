#pragma once

#include "drive/writers/VendorWriter/VendorLayout.h"
#include "drive/writers/VendorWriter/VendorWriter.h"

namespace drive {

/// Opens a track and, on Ricoh drives, also carries its data.
constexpr Op kWriteTrack{0xE6};

/// The vendor page that holds speed and test writing on Philips and Pioneer drives, and the size of its list.
constexpr std::uint8_t kSpeedSelectionPage = 0x23;
constexpr std::uint8_t kSpeedSelectionSize = 20;

/// The size of the list of kDriveControlPage.
constexpr std::uint8_t kDriveControlSize = 16;

/// Yamaha and Ricoh drives have test writing in the same byte of that page as the speed, so a change of speed must
/// send the bit back as the drive has it.
std::uint8_t SenseTestWriteBit(TBlockDevice& device);

/// Where the makers of one command set have gone their own ways.
struct TrackInfoDialect
{
    // Fixation
    std::uint32_t audioDiscModes; ///< a plain disc whose first track has one of these is closed as an audio disc
    std::uint8_t tocXA;
    std::uint8_t tocUnknown = kTocAudio;
    bool fixatesInTestWrite = true;

    // The layout
    std::uint8_t sessionControl;      ///< the control byte with which READ TOC lists sessions
    bool tocIsEssential = false;      ///< a refused READ TOC is a failure, and not a blank disc
    bool capacityComesLast = false;   ///< READ CAPACITY depends on the state of the disc, and is left to the driver
    bool lengthsSpanSessions = false; ///< a session's last track is reported to reach to the next session
    std::uint8_t trackInfoSize = kTrackInfoSize;
    std::uint8_t trackInfoLength = kTrackInfoSize - 1; ///< byte 0 of a complete reply
    bool takesShortTrackInfo = false;                  ///< for a track, as long as it holds start, length and mode
};

/// What Yamaha, Philips, Ricoh and Pioneer drives share: one vendor command opens a track, one describes it and one
/// fixates the disc.
class TTrackInfoWriter : public TVendorWriter
{
public:
    Result Fixate(std::uint8_t discType, bool openNext) final;

protected:
    TTrackInfoWriter(const DriveIdentity& identity, const TDriverInfo& entry, const ReadDefaults& defaults,
                     const WriteOffer& offer, const TrackInfoDialect& dialect);

    /// With `mixedForms` the subheader of each sector tells its form.
    bool OpenTrack(DataForm form, bool mixedForms);

    bool SelectBlockLength(std::size_t length) { return SelectPage(ModePage::BlockDescriptorOnly(length)); }

    /// Opens the tray and closes it again, which makes the drive read the disc afresh.
    Result Reload();

    // The parts of a layout reader

    /// Sessions, capacity, free space and tracks.
    bool ReadSessionsAndTracks(TDiscLayout& layout, std::uint32_t flags);
    bool ReadTrack(int number, std::uint32_t flags);
    void ReadDiscCapacity(TDiscLayout& layout, std::uint8_t cdbByte8 = 0);
    void ReadNextWritable(TDiscLayout& layout);

    /// Takes the disc's type and state from the medium type in the header of a mode page, and yields whether more
    /// can be added behind its tracks.
    bool TakeMediumType(TDiscLayout& layout, std::uint8_t mediumType);

    std::optional<Reply> QuerySession(int session);

    // Where their replies differ

    virtual bool ShowsOpenSession(const Reply& session) const { return session.U8(6) != 0; }
    virtual void ReadFreeBlocks(TDiscLayout& layout, int nextTrack);

    /// The index of the first entry that lies beyond a session.
    virtual int ReadSessionEnd(TDiscLayout& layout, int session) = 0;

    virtual void TakeTrackInfo(TTrackEntry& track, const Reply& info) const { DescribeTrack(track, info); }
    virtual std::uint8_t DiscTypeOf(std::uint8_t mediumType);

    // The disc type within a medium type
    static constexpr std::uint8_t kMediumKindMask = 0x03;
    static constexpr std::uint8_t kMediumAudio = 0;
    static constexpr std::uint8_t kMediumData = 1;
    static constexpr std::uint8_t kMediumXA = 2;

private:
    std::uint8_t TocTypeOf(std::uint8_t discType) const;
    bool CountSessions(TDiscLayout& layout);
    std::optional<int> CountTracks(TDiscLayout& layout);
    void AssignSessions(TDiscLayout& layout);

    const TrackInfoDialect dialect;
};

} // namespace drive
