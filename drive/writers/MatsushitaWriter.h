#pragma once

#include "drive/writers/VendorWriter/VendorWriter.h"

namespace drive {

/// Matsushita's recorders, which this driver writes track at once only.
class TMatsushitaWriter final : public TVendorWriter
{
public:
    TMatsushitaWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override;
    Result RepairTrack(std::uint8_t track) override;
    Result Fixate(std::uint8_t discType, bool openNext) override;

private:
    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;

    Result ModeProc0(WriteStep step, std::intptr_t& result) override;
    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    Result EndTrack() override;
    Result ModeWriter0(const WriteRequest& request) override;

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    void ReadDiscState(TDiscLayout& layout);
    void ReadSpace(TDiscLayout& layout);
    bool ReadTracks(const TDiscLayout& layout);
    void ReadSessionsFromFullToc();

    /// The tracks on the disc when the layout was last read, and when the write under way began. The drive is told
    /// each track's number, which follows those.
    std::uint8_t tracksOnDisc = 0;
    std::uint8_t tracksBeforeWrite = 0;

    /// The last track begun was refused, so neither its sectors nor its end go to the drive.
    bool trackRefused = false;
};

} // namespace drive
