#pragma once

#include "drive/api/RecorderRecords.h"
#include "drive/scsi/Fields.h"

#include <vector>

namespace drive {

/// The two bytes of a cue-sheet entry that tell, in the maker's own codes, what kind of sectors follow.
struct CueForms
{
    std::uint8_t main = 0;
    std::uint8_t second = 0;
};

/// The cue sheet that Yamaha and Corvane drives take before disc at once: eight bytes for every place where something
/// begins, with numbers and times in BCD.
class VendorCueSheet
{
public:
    /// `time` is stored as it is.
    void AddLeadIn(std::uint8_t control, CueForms forms, Msf time = {});

    void Add(const TCueSheetTrack& track, std::size_t number, int index, CueForms forms, std::int32_t lba);

    /// One entry for index 1, and one for each further index that the track counts.
    void AddIndexes(const TCueSheetTrack& track, std::size_t number, CueForms forms);

    void AddLeadOut(std::uint8_t control, CueForms forms, std::int32_t lba);

    /// Whether a drive has room for it.
    bool Fits() const { return bytes.size() <= kMaxEntries * kEntrySize; }

    ConstByteSpan Data() const { return bytes; }

private:
    static constexpr std::size_t kEntrySize = 8;
    static constexpr std::size_t kMaxEntries = 401;

    void Append(std::uint8_t control, std::uint8_t track, std::uint8_t index, CueForms forms, Msf time);

    std::vector<std::uint8_t> bytes;
};

} // namespace drive
