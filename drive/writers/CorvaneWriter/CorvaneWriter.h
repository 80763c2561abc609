#pragma once

#include "drive/writers/VendorWriter/VendorWriter.h"

namespace drive {

/// Corvane's recorders. They are set up through vendor mode pages, and take all data as a stream of bytes without
/// addresses: track at once, or disc at once from a vendor cue sheet, in which case they make the gaps themselves.
class TCorvaneWriter final : public TVendorWriter
{
public:
    TCorvaneWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override;
    Result Fixate(std::uint8_t discType, bool openNext) override;
    bool ShouldRetry(const SRB_ExecSCSICmd& request) override;

private:
    /// A vendor mode page, and how much MODE SENSE asks for.
    struct Page
    {
        std::uint8_t code;
        std::uint8_t listSize;
    };

    static constexpr Page kWriteControlPage{0x20, 20};
    static constexpr Page kDiscPage{0x22, 44};

    /// It concerns the track that byte 18 of the disc page names.
    static constexpr Page kTrackPage{0x23, 48};

    /// Yields the page in a list without block descriptor, ready to be edited and sent back.
    std::optional<ModePage> SenseBarePage(Page page);

    /// The command that carries `size` bytes of sectors or of lead-in.
    static Cdb StreamCommand(std::size_t size);

    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;
    ModePage WriteControlPage() const;

    // Track at once

    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    bool OpenTrack(std::uint8_t writeForm, std::size_t blockLength);
    Result EndTrack() override;
    Result ModeWriter0(const WriteRequest& request) override;

    // Disc at once

    Result ModeProc2(WriteStep step, std::intptr_t& result) override;
    Result BeginDisc();
    Result WriteCDTextLeadIn();
    Result SpreadSectors(const SectorBatch& sectors);
    Result ModeWriter2(const WriteRequest& request) override;

    // The disc layout

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    bool ReadTracksFromPages(TDiscLayout& layout, std::uint32_t flags);
    std::optional<ModePage> SenseTrackPage(int number);
    bool ReadTracksFromToc(const TDiscLayout& layout, std::uint32_t flags);

    /// Where the disc-at-once writer stands with sectors that the host marked as the last of its data.
    enum class EndOfData : std::uint8_t
    {
        Unmarked, ///< the sectors sent last carried no mark
        Sent,     ///< they carried it, so the drive may answer that the disc is complete
        Refused,  ///< the drive did, and `ShouldRetry` had the host hand them over again
    };
    EndOfData endOfData = EndOfData::Unmarked;
};

} // namespace drive
