#pragma once

#include "drive/writers/RawTrackTable.h"
#include "drive/writers/VendorWriter/TrackInfoWriter.h"

namespace drive {

/// Disc at once on Philips and Ricoh drives, which take a table of the tracks and then nothing but raw sectors. The
/// driver makes up lead-in, gaps and lead-out.
class TRawDiscWriter : public TTrackInfoWriter
{
protected:
    using TTrackInfoWriter::TTrackInfoWriter;

    Result ModeProc2(WriteStep step, std::intptr_t& result) final;

    /// Sets the drive to blocks of 2352 bytes.
    virtual bool SelectRawBlocks() = 0;

    virtual bool SendTrackTable(const ParameterList& table, std::uint8_t discKind) = 0;
    virtual GapSectors LeadIn(std::int32_t count) const = 0;

    /// Turns the gap of a step into scrambled raw sectors. Each maker adds what its drives expect of them.
    virtual GapSectors InDriveForm(GapSectors gap, WriteStep step) const;

private:
    Result BeginDisc();
    Result WriteLeadOut();

    std::int32_t leadOutCount = 0;
};

} // namespace drive
