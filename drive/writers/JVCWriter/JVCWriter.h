#pragma once

#include "drive/writers/JVCWriter/Subcode.h"
#include "drive/writers/VendorWriter/VendorWriter.h"

namespace drive {

/// JVC's recorders, and the Teac models that share their commands. In every write mode the driver supplies the gaps,
/// the sub-channel and the table of contents.
class TJVCWriter final : public TVendorWriter
{
public:
    TJVCWriter(const DriveIdentity& identity, const TDriverInfo& entry);

    Result Rezero() override { return Result::Done; }
    Result Fixate(std::uint8_t discType, bool openNext) override;
    Result Erase(std::uint8_t kind) override { return ResultOf(Blank(kind, false)); }

private:
    void InstallMode(WriteMode mode) override;
    Result SelectMode(WriteMode mode) override;

    /// The command that precedes a write and a fixation. Both go ahead whatever it answers.
    void PrepareDrive();

    /// Sends nothing when the drive has that block length already.
    void SelectBlockLength(TSectorMode mode);
    Result SubmitSectors(const WriteRequest& request, bool isLast) const;

    // Track at once

    Result ModeProc0(WriteStep step, std::intptr_t& result) override;
    Result BeginTrack(const TCueSheetTrack& track, std::intptr_t& firstLba) override;
    Result EndTrack() override;
    Result ModeWriter0(const WriteRequest& request) override;
    std::optional<TDiscLayout> ReadCurrentLayout();
    bool CloseSession(std::uint8_t discType, bool openNext);
    std::vector<TocEntry> LastSessionToc(const TDiscLayout& layout, std::uint8_t discType);

    // Session and disc at once

    Result ModeProc2(WriteStep step, std::intptr_t& result) override;
    Result ModeWriter2(const WriteRequest& request) override { return SubmitSectors(request, false); }
    Result BeginDisc();
    Result WriteGap(WriteStep step);

    // The disc layout

    Result ReadVendorLayout(TDiscLayout& layout, std::uint32_t flags) override;
    void TakeFullToc(TDiscLayout& layout, const Reply& toc);
    void ReadOpenSession(TDiscLayout& layout);
    bool ReadSpace(TDiscLayout& layout);
    void SettleDiscType(TDiscLayout& layout);

    /// 0 when it is not known.
    std::size_t selectedBlockLength = 0;

    /// The last track begun was refused, so neither its sectors nor its end go to the drive.
    bool trackRefused = false;
};

} // namespace drive
