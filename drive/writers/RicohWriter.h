#pragma once

#include "drive/writers/VendorWriter/RawDiscWriter.h"

namespace drive {

/// Ricoh's recorders: track at once with a write command of their own, and disc at once in raw sectors.
class TRicohWriter final : public TRawDiscWriter
{
public:
    TRicohWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override { return ResultOf(Eject()); }

private:
    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;

    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    Result ModeWriter0(const WriteRequest& request) override;

    bool SelectRawBlocks() override { return SelectBlockLength(kRawSectorSize); }
    bool SendTrackTable(const ParameterList& table, std::uint8_t discKind) override;
    GapSectors LeadIn(std::int32_t count) const override { return {.count = count}; }
    Result BuildRawSectors(const SectorBatch& sectors);
    Result ModeWriter2(const WriteRequest& request) override;

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    bool ShowsOpenSession(const Reply& session) const override;
    int ReadSessionEnd(TDiscLayout& layout, int session) override;
    std::uint8_t DiscTypeOf(std::uint8_t mediumType) override;

    /// That of the track being written; every write command repeats it.
    DataForm dataForm{};
};

} // namespace drive
