#pragma once

#include "drive/api/RecorderRecords.h"
#include "drive/cd/Subchannel.h"
#include "drive/scsi/Reply.h"

#include <optional>

// What is in the sectors of a session that is written raw, where the drive adds nothing. The builders here fill a
// scrambled raw sector and the PQ block behind it.

namespace drive {

// In sectors. The length of the first lead-in is the medium's own.
constexpr std::int32_t kLaterLeadIn = 4500;
constexpr std::int32_t kFirstLeadOut = 6750;
constexpr std::int32_t kLaterLeadOut = 2250;

/// Where a session goes, and what its lead-in has to tell about the medium.
struct RawSession
{
    std::int32_t start; ///< of the first pre-gap
    std::int32_t leadInLength;
    bool isFirst;
    bool staysOpen;
    bool isRewritable;
    Msf lastLeadOut;
    std::optional<Reply> atip;
};

/// A lead-in, whose Q sub-channel goes round and round the table of contents.
class RawLeadIn
{
public:
    /// Throws when the cue sheet has no track.
    RawLeadIn(const TCueSheet& sheet, const RawSession& session);

    std::int32_t FirstLba() const { return firstLba; }
    void BuildSector(std::int32_t position, ByteSpan sector) const;

private:
    void ListContents(const TCueSheet& sheet);
    void ListSessionPointers(std::int32_t leadOut, const RawSession& session);

    TSectorMode mode;
    std::int32_t firstLba;
    std::int32_t clockOffset; ///< the first lead-in's time counts up to 100:00:00
    std::vector<QFrame> contents;
    std::vector<QFrame> sessionPointers; ///< where there are any, one follows each of `contents`
};

/// Builds the sector at `position` in the lead-out that follows the cue sheet's last track.
void BuildLeadOutSector(const TCueSheet& sheet, std::int32_t position, ByteSpan sector);

/// Writes the PQ block of a sector of the track's own.
void BuildDataQ(const TCueSheetTrack& track, std::int32_t lba, PQBlock block);

/// The same for a sector that stands in for a missing one: always in index 1, and without P flag.
void BuildStandInQ(const TCueSheetTrack& track, std::int32_t lba, PQBlock block);

} // namespace drive
