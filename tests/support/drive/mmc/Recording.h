#pragma once

#include "tests/support/drive/mmc/WriteParameters.h"

#include <memory>

namespace support::mmc {

/// One unbroken run of the laser over a CD: a track or a whole session, block after block.
class Recording
{
public:
    virtual ~Recording() = default;

    /// Takes the blocks in `data`, or none of them. A command that gives an address or a count must give the right one.
    void write(Medium& medium, std::optional<int> lba, std::optional<std::uint32_t> count, ByteView data);

    bool hasBegun() const { return next != first; }

    /// The host has flushed the cache, and the laser stops.
    virtual void finish(Medium& medium) = 0;

protected:
    Recording(int firstAddress, int endAddress) : first(firstAddress), next(firstAddress), limit(endAddress) {}

    int firstAddress() const { return first; }
    int nextAddress() const { return next; }

    /// Whether the write commands carry zero in place of an address.
    virtual bool ignoresAddresses() const { return false; }
    virtual std::size_t blockSize(int lba) const = 0;
    virtual void record(Medium& medium, int lba, ByteView block) = 0;

    /// Leaves the stump of a session that was not written to its end.
    void abandon(Medium& medium) const;

private:
    int first;
    int next;
    int limit;
};

/// How many sectors the track-table variant wants before the first pause and behind the last track.
constexpr int kTableLeadIn = 30;
constexpr int kTableLeadOut = 45;

// Each of these refuses parameters that it cannot write on the medium.

std::unique_ptr<Recording> startTrackAtOnce(const Medium& medium, const WriteParameters& parameters);
std::unique_ptr<Recording> startCueSheet(const Medium& medium, const WriteParameters& parameters, ByteView cueSheet);
std::unique_ptr<Recording> startRaw(const Medium& medium, const WriteParameters& parameters);
std::unique_ptr<Recording> startTrackTable(const Medium& medium, const WriteParameters& parameters, ByteView table);

/// The frame of an XA sector from its subheader on, in the form that the subheader gives.
Frame xaFrame(int lba, ByteView body);

/// The frame of 2352 bytes that go to the disc as they are, and of the PQ or P-W block that may follow them.
Frame verbatimFrame(ByteView block, bool isScrambled);

/// The packs that repeat through a lead-in's R to W channels. If they do not repeat cleanly, all of them.
Bytes decodeCdText(ByteView symbols);

} // namespace support::mmc
