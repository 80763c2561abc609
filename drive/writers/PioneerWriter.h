#pragma once

#include "drive/writers/VendorWriter/TrackInfoWriter.h"

namespace drive {

/// Pioneer's recorders, which write track at once only.
class TPioneerWriter final : public TTrackInfoWriter
{
public:
    TPioneerWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override { return Reload(); }

private:
    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;

    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    Result ModeWriter0(const WriteRequest& request) override;

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    int ReadSessionEnd(TDiscLayout& layout, int session) override;
};

} // namespace drive
