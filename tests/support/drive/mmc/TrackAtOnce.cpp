#include "tests/support/drive/mmc/Recording.h"

namespace support::mmc {
namespace {

/// The two blocks that end a track at once. They count towards its length and cannot be read.
constexpr int kRunOut = 2;

// The data block types that the drive makes sectors of.
constexpr int kMode1 = 8;
constexpr int kFormless = 9;
constexpr int kForm1 = 10;
constexpr int kForm2 = 12;

class TrackAtOnce : public Recording
{
public:
    TrackAtOnce(const Medium& medium, WriteParameters page)
        : Recording(medium.nextTrackStart(page.pauseBeforeTrack()), medium.capacity - kRunOut),
          parameters(std::move(page))
    {}

    void finish(Medium& medium) override
    {
        medium.tracks.back().end += kRunOut;
        medium.tracks.back().isOpen = false;
    }

private:
    std::size_t blockSize(int /*lba*/) const override { return parameters.blockSize(); }

    void record(Medium& medium, int lba, ByteView block) override
    {
        const Frame& frame = medium.frames[lba] = frameOf(lba, block);
        if (lba == firstAddress()) {
            const int pause = medium.hasOpenSession() ? parameters.pauseBeforeTrack() : kStandardPause;
            medium.addTrack({.control = parameters.control,
                             .type = frame.type,
                             .pauseStart = lba - pause,
                             .start = lba,
                             .isrc = parameters.isrc,
                             .isOpen = true});
            if (!parameters.catalogue.empty())
                medium.catalogue = parameters.catalogue;
        }
        medium.tracks.back().end = lba + 1;
    }

    Frame frameOf(int lba, ByteView block) const
    {
        if (parameters.blockType < kMode1)
            return verbatimFrame(block, false);
        if (parameters.blockType == kMode1 || parameters.blockType == kFormless) {
            const SectorType type = parameters.blockType == kMode1 ? SectorType::Mode1 : SectorType::Formless;
            return {type, encodeSector(type, lba, block)};
        }

        Bytes body;
        if (parameters.blockType == kForm1 || parameters.blockType == kForm2) {
            Bytes subheader = parameters.subheader;
            subheader[2] |= parameters.blockType == kForm2 ? std::uint8_t{0x20} : std::uint8_t{0};
            append(body, subheader);
            append(body, subheader);
        }
        append(body, block);
        return xaFrame(lba, body);
    }

    WriteParameters parameters;
};

} // namespace

std::unique_ptr<Recording> startTrackAtOnce(const Medium& medium, const WriteParameters& parameters)
{
    require(parameters.blockType < kMode1 || (parameters.control & kDataControl) != 0, sense::kIllegalModeForTrack);
    require(medium.nextTrackNumber() <= 99, sense::kInvalidAddressForWrite);
    return std::make_unique<TrackAtOnce>(medium, parameters);
}

} // namespace support::mmc
