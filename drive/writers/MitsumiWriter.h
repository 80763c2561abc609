#pragma once

#include "drive/writers/VendorWriter/VendorWriter.h"

namespace drive {

/// Mitsumi's recorders, which write track at once only and must know a track's length beforehand.
class TMitsumiWriter final : public TVendorWriter
{
public:
    TMitsumiWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override;
    Result Fixate(std::uint8_t discType, bool openNext) override;

private:
    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;

    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    Result ModeWriter0(const WriteRequest& request) override;

    /// The drive closes a track when it has all its sectors.
    Result EndTrack() override { return Result::Done; }

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    void ReadDiscState(TDiscLayout& layout);
    void CountTracksAndSessions(TDiscLayout& layout);
    bool ReadTracks(const TDiscLayout& layout, std::uint32_t flags);
    void TakeFullToc(TDiscLayout& layout, const Reply& toc);
    void ReadUnfinishedDisc(TDiscLayout& layout);
};

} // namespace drive
