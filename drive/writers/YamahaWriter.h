#pragma once

#include "drive/writers/VendorWriter/TrackInfoWriter.h"

namespace drive {

/// Yamaha's recorders: track at once, and disc at once from a vendor cue sheet.
class TYamahaWriter final : public TTrackInfoWriter
{
public:
    TYamahaWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override { return Reload(); }
    void DetectPreGap(int index) override { DerivePreGap(tracks, index); }
    bool ShouldRetry(const SRB_ExecSCSICmd& request) override;

private:
    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;

    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    Result ModeWriter0(const WriteRequest& request) override;

    Result ModeProc2(WriteStep step, std::intptr_t& result) override;
    Result ModeWriter2(const WriteRequest& request) override;
    Result SpreadSectors(const SectorBatch& sectors);
    Result BeginDisc();
    Result WriteGap(WriteStep step);
    Result AwaitLeadOut();

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    int ReadSessionEnd(TDiscLayout& layout, int session) override;
    void TakeTrackInfo(TTrackEntry& track, const Reply& info) const override;
};

} // namespace drive
