#pragma once

#include "drive/writers/VendorWriter/RawDiscWriter.h"

namespace drive {

/// Philips' recorders: track at once, and session and disc at once in raw sectors whose 16-bit words are swapped.
class TPhilipsWriter final : public TRawDiscWriter
{
public:
    TPhilipsWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override;
    void DetectPreGap(int index) override { DerivePreGap(tracks, index); }
    Result RepairTrack(std::uint8_t track) override;
    Result CloseTrack(std::uint8_t /*track*/) override { return ResultOf(SynchronizeCache()); }

private:
    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;
    bool SelectWritePage(std::optional<ModePage> sensed);
    std::optional<ModePage> SenseWritePage();

    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    Result ScrambleRawSectors(const SectorBatch& sectors);
    Result ModeWriter0(const WriteRequest& request) override;

    bool SelectRawBlocks() override;
    bool SendTrackTable(const ParameterList& table, std::uint8_t discKind) override;
    GapSectors LeadIn(std::int32_t count) const override;
    GapSectors InDriveForm(GapSectors gap, WriteStep step) const override;
    Result BuildRawSectors(const SectorBatch& sectors);
    Result ModeWriter2(const WriteRequest& request) override;

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    Result ReadLayoutFromToc(TDiscLayout& layout, std::uint32_t flags);
    Result ReadLayoutFromDiscInformation(TDiscLayout& layout, std::uint32_t flags);
    void ReadSessionsFromFullToc(const TDiscLayout& layout);
    void ReadFreeBlocks(TDiscLayout& layout, int nextTrack) override;
    int ReadSessionEnd(TDiscLayout& layout, int session) override;
    std::uint8_t DiscTypeOf(std::uint8_t mediumType) override;

    /// Later models answer READ DISC INFORMATION.
    const bool hasDiscInformation;

    bool sessionAtOnce = false;

    /// Whether the drive has been told of the speed and the test-write flag that were set last.
    bool writePageSent = false;
};

} // namespace drive
