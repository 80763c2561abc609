#include "drive/writers/MMCWriter/DriveCueSheet.h"

#include "drive/cd/Subchannel.h"
#include "drive/device/recorder/CueSheet.h"

namespace drive {
namespace {

using enum TSectorMode;

// A data form's upper two bits tell of the sub-channel, the next two of the sector mode, and the rest how much of a
// sector the host sends. A pre-gap goes without sub-channel.
constexpr std::uint8_t kSubchannelForm = 0xC0;
constexpr std::uint8_t kGeneratedAudio = 0x01;
constexpr std::uint8_t kLeadInWithCdText = 0x41;

// clang-format off
constexpr auto kFormats = std::to_array<CueSheetFormat>({
    // mode               track lead-in lead-out block  pre-gap        post-gap
    {Mode1,               0x10, 0x01,   0x14,    2048,  Mode1,         Mode1},
    {Mode2Form1,          0x20, 0x24,   0x24,    2336,  Mode2Mixed,    Mode2Mixed},
    {Mode2Form1Subheader, 0x20, 0x24,   0x24,    2336,  Mode2Mixed,    Mode2Mixed},
    {Mode2Mixed,          0x20, 0x24,   0x24,    2336,  Mode2Mixed,    Mode2Mixed},
    {Mode2Raw,            0x20, 0x24,   0x24,    2336,  Mode2Mixed,    Mode2Mixed},
    {Mode2Formless,       0x30, 0x34,   0x34,    2336,  Mode2Formless, Mode2Formless},
    {Mode1Raw,            0x11, 0x14,   0x14,    2352,  Mode1Raw,      Mode1Raw},
    {Audio,               0x00, 0x01,   0x01,    2352,  Audio,         Audio},
    {AudioPQ,             0x40, 0x01,   0x41,    2448,  Audio,         AudioPW},
    {AudioPW,             0x40, 0x01,   0x41,    2448,  Audio,         AudioPW},
    {AudioRawPW,          0xC0, 0x01,   0xC1,    2448,  Audio,         AudioRawPW},
    {Mode1PQ,             0x51, 0x14,   0x54,    2448,  Mode1Raw,      Mode1PW},
    {Mode1PW,             0x51, 0x14,   0x54,    2448,  Mode1Raw,      Mode1PW},
    {Mode2PQ,             0x61, 0x24,   0x64,    2448,  Mode2Raw,      Mode2PW},
    {Mode2PW,             0x61, 0x24,   0x64,    2448,  Mode2Raw,      Mode2PW},
});
// clang-format on

/// The 8-byte entries of a cue sheet.
class Entries
{
public:
    void AddCatalogue(std::span<const char> upc)
    {
        constexpr std::size_t kPerEntry = 7;
        Add().U8(0, kAdrCatalogue).Copy(1, upc.first(kPerEntry));
        Add().U8(0, kAdrCatalogue).Copy(1, upc.subspan(kPerEntry));
    }

    void AddIsrc(const TCueSheetTrack& track)
    {
        constexpr std::size_t kPerEntry = 6;
        const std::span code(track.ISRCCode);
        for (const auto half : {code.first<kPerEntry>(), code.last<kPerEntry>()})
            Add().U8(0, ControlAdr(track.Ctrl, kAdrIsrc)).U8(1, track.TrackNr).Copy(2, half);
    }

    void AddPosition(std::uint8_t control, std::uint8_t track, int index, std::uint8_t form, std::int32_t lba)
    {
        Add().U8(0, ControlAdr(control)).U8(1, track).U8(2, index).U8(3, form).Time(5, LBAToMSF(lba));
    }

    std::optional<ParameterList> List() const
    {
        if (bytes.size() > UINT16_MAX)
            return std::nullopt;
        return ParameterList(bytes.size()).Copy(0, bytes);
    }

private:
    FieldsOf Add()
    {
        constexpr std::size_t kEntrySize = 8;
        bytes.resize(bytes.size() + kEntrySize);
        return FieldsOf(std::span(bytes).last(kEntrySize));
    }

    std::vector<std::uint8_t> bytes;
};

} // namespace

CueSheetFormat CueSheetFormatOf(TSectorMode mode)
{
    const auto row = std::ranges::find(kFormats, mode, &CueSheetFormat::mode);
    return row != kFormats.end() ? *row : CueSheetFormat{mode, {}, kGeneratedAudio, {}, kUserDataSize, mode, mode};
}

SectorSizes CueSheetSizesOf(TSectorMode mode)
{
    const CueSheetFormat format = CueSheetFormatOf(mode);
    return {format.trackForm ? InfoOf(mode).Size() : format.blockLength, format.blockLength};
}

std::optional<ParameterList> BuildDriveCueSheet(const TCueSheet& sheet, bool withCdText)
{
    Entries entries;
    if (sheet.UPCCode)
        entries.AddCatalogue({sheet.UPCCode, sizeof(TUpc)});

    const TCueSheetTrack& first = FirstTrack(sheet);
    std::uint8_t form = withCdText ? kLeadInWithCdText : CueSheetFormatOf(first.SectorMode).leadInForm;
    entries.AddPosition(first.Ctrl, 0, 0, form, -kMsfOffset);

    for (const TCueSheetTrack& track : TracksOf(sheet)) {
        form = CueSheetFormatOf(track.SectorMode).trackForm.value_or(form);
        if (track.ISRCCodeValid)
            entries.AddIsrc(track);
        if (track.PreGapLength > 0)
            entries.AddPosition(track.Ctrl, track.TrackNr, 0, form & ~kSubchannelForm, track.TrackStart);
        for (int index = 1; index <= LastIndex(track); ++index)
            entries.AddPosition(track.Ctrl, track.TrackNr, index, form, IndexStart(track, index));
    }

    const TCueSheetTrack& last = LastTrack(sheet);
    form = CueSheetFormatOf(last.SectorMode).leadOutForm.value_or(form);
    entries.AddPosition(last.Ctrl, kLeadOutTrack, 1, form, TrackEnd(last));
    return entries.List();
}

} // namespace drive
