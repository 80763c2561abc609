#include "tests/support/drive/mmc/Recording.h"

#include <algorithm>

namespace support::mmc {
namespace {

/// How far a lead-out may run past the last possible start of one.
constexpr int kLeadOutRoom = 6750;

// The POINTs of a lead-in that are no track numbers.
constexpr std::uint8_t kFirstTrackPoint = 0xA0;
constexpr std::uint8_t kLastTrackPoint = 0xA1;
constexpr std::uint8_t kLeadOutPoint = 0xA2;
constexpr std::uint8_t kNextSessionPoint = 0xB0;

/// Tracks that were written as bare sectors are of the type of their first one, and reach to the next one's pause.
void addRawTracks(Medium& medium, std::vector<Track> tracks, int leadOut)
{
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        tracks[i].type = medium.frames.at(tracks[i].start).type;
        tracks[i].end = i + 1 < tracks.size() ? tracks[i + 1].pauseStart : leadOut;
        medium.addTrack(tracks[i]);
    }
}

/// Raw writing: the drive takes sectors and sub-channel on trust, and afterwards reads the disc like any other. The
/// session exists only if its lead-in holds a whole table of contents that fits what was written.
class RawSession : public Recording
{
public:
    RawSession(const Medium& medium, const WriteParameters& parameters)
        : Recording(medium.nextLeadInStart(), medium.capacity + kLeadOutRoom), size(parameters.blockSize()),
          programStart(medium.nextTrackStart() - kStandardPause)
    {}

    void finish(Medium& medium) override
    {
        const std::vector<Track> tracks = listedTracks(medium);
        if (tracks.empty())
            return abandon(medium);
        addRawTracks(medium, tracks, pointedAddress(kLeadOutPoint));
        medium.closeSession(points.at(kFirstTrackPoint)[8], points.contains(kNextSessionPoint));
        if (Bytes packs = decodeCdText(leadInSymbols); !packs.empty())
            medium.cdText = std::move(packs);
    }

private:
    std::size_t blockSize(int /*lba*/) const override { return size; }

    void record(Medium& medium, int lba, ByteView block) override
    {
        const Frame& frame = medium.frames[lba] = verbatimFrame(block, true);
        if (lba >= programStart)
            return;
        append(leadInSymbols, frame.subchannel);
        if (const Bytes q = qChannelOf(frame.subchannel); hasValidQCrc(q) && q[1] == 0)
            points[q[2]] = q;
    }

    int pointedAddress(std::uint8_t point) const { return addressOfBcd(ByteView(points.at(point)).subspan(7)); }

    /// The tracks that the lead-in lists, or none if it cannot be trusted.
    std::vector<Track> listedTracks(const Medium& medium) const
    {
        if (!points.contains(kFirstTrackPoint) || !points.contains(kLastTrackPoint) || !points.contains(kLeadOutPoint))
            return {};
        const int firstNumber = fromBcd(points.at(kFirstTrackPoint)[7]);
        const int leadOut = pointedAddress(kLeadOutPoint);
        if (firstNumber != medium.nextTrackNumber() || leadOut >= nextAddress())
            return {};

        std::vector<Track> tracks;
        for (int number = firstNumber; number <= fromBcd(points.at(kLastTrackPoint)[7]); ++number) {
            const std::uint8_t point = toBcd(number);
            if (!points.contains(point))
                return {};
            const int start = pointedAddress(point);
            const int earliest = tracks.empty() ? programStart : tracks.back().start + 1;
            if (start < earliest || start >= leadOut)
                return {};

            Track track{.control = static_cast<std::uint8_t>(points.at(point)[0] >> 4), .start = start};
            track.pauseStart = tracks.empty() ? programStart : start;
            while (track.pauseStart > earliest && qChannelOf(medium.subchannelAt(track.pauseStart - 1))[1] == point)
                --track.pauseStart;
            tracks.push_back(track);
        }
        return tracks;
    }

    std::size_t size;
    int programStart;
    /// The latest Q frame of the lead-in for each POINT.
    std::map<std::uint8_t, Bytes> points;
    Bytes leadInSymbols;
};

/// The vendor's disc at once: a table of the tracks, then scrambled sectors without addresses or sub-channel.
class TrackTableSession : public Recording
{
public:
    TrackTableSession(const Medium& medium, const WriteParameters& parameters, std::vector<Track> listed)
        : Recording(-kStandardPause - kTableLeadIn, medium.capacity + kTableLeadOut), format(parameters.sessionFormat),
          tracks(std::move(listed))
    {}

    void finish(Medium& medium) override
    {
        const int leadOut = nextAddress() - kTableLeadOut;
        if (leadOut < tracks.back().end)
            return abandon(medium);
        addRawTracks(medium, tracks, leadOut);
        medium.closeSession(format, false);
    }

private:
    bool ignoresAddresses() const override { return true; }
    std::size_t blockSize(int /*lba*/) const override { return kSectorBytes; }
    void record(Medium& medium, int lba, ByteView block) override { medium.frames[lba] = verbatimFrame(block, true); }

    std::uint8_t format;
    std::vector<Track> tracks;
};

/// A record is its length, the control nibble, and from byte 12 on the addresses of the indices and of the end.
std::vector<Track> parseTrackTable(ByteView table)
{
    constexpr std::size_t kShortestRecord = 20;
    std::vector<Track> tracks;
    do {
        require(table.size() >= kShortestRecord, sense::kParameterListLengthError);
        const std::size_t size = readField(table, 0, 2);
        require(size >= kShortestRecord && size % 4 == 0 && size <= table.size(), sense::kParameterListLengthError);

        Track track{.control = table[2], .pauseStart = tracks.empty() ? -kStandardPause : tracks.back().end};
        for (std::size_t offset = 12; offset < size; offset += 4)
            track.indices.push_back(static_cast<int>(readField(table, offset, 4)));
        require(track.indices.front() >= track.pauseStart &&
                    std::ranges::adjacent_find(track.indices, std::greater_equal()) == track.indices.end(),
                sense::kInvalidFieldInParameters);
        track.start = track.indices.front();
        track.end = track.indices.back();
        track.indices = {track.indices.begin() + 1, track.indices.end() - 1};

        tracks.push_back(track);
        table = table.subspan(size);
    } while (!table.empty());
    return tracks;
}

} // namespace

std::unique_ptr<Recording> startRaw(const Medium& medium, const WriteParameters& parameters)
{
    return std::make_unique<RawSession>(medium, parameters);
}

std::unique_ptr<Recording> startTrackTable(const Medium& medium, const WriteParameters& parameters, ByteView table)
{
    require(medium.isBlank(), sense::kCannotWriteMedium);
    return std::make_unique<TrackTableSession>(medium, parameters, parseTrackTable(table));
}

} // namespace support::mmc
