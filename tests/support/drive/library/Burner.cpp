#include "tests/support/drive/library/Burner.h"

#include "platform/system/Event.h"
#include "tests/support/drive/Medium.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace support {
namespace {

using namespace drive;
using enum TSectorMode;

constexpr std::size_t kLargestSector = kSectorBytes + kSubchannelBytes;
constexpr int kSectorsPerBlock = 3;

/// The part of a raw sector that a mode carries, and the mode in which that part is read back.
struct Layout
{
    TSectorMode mode;
    SectorType type;
    bool mixesForms;
    std::ptrdiff_t begin;
    std::ptrdiff_t end;
    std::size_t subchannel;
    TSectorMode readMode;
};

// clang-format off
constexpr Layout kLayouts[] = {
    {Mode1,               SectorType::Mode1,    false, 16, 2064, 0,  Mode1},
    {Mode2Form1,          SectorType::Form1,    false, 24, 2072, 0,  Mode2Form1},
    {Mode2Form1Subheader, SectorType::Form1,    false, 16, 2072, 0,  Mode2Form1Subheader},
    {Mode2Mixed,          SectorType::Form1,    true,  16, 2352, 0,  Mode2Mixed},
    {Mode2Formless,       SectorType::Formless, false, 16, 2352, 0,  Mode2Formless},
    {Mode1Raw,            SectorType::Mode1,    false, 0,  2352, 0,  Mode1Raw},
    {Mode2Raw,            SectorType::Form1,    true,  0,  2352, 0,  Mode2Raw},
    {Audio,               SectorType::Audio,    false, 0,  2352, 0,  Audio},
    {AudioPQ,             SectorType::Audio,    false, 0,  2352, 16, Audio},
    {AudioPW,             SectorType::Audio,    false, 0,  2352, 96, Audio},
    {AudioRawPW,          SectorType::Audio,    false, 0,  2352, 96, Audio},
    {Mode1PQ,             SectorType::Mode1,    false, 0,  2352, 16, Mode1Raw},
    {Mode1PW,             SectorType::Mode1,    false, 0,  2352, 96, Mode1Raw},
    {Mode2PQ,             SectorType::Form1,    true,  0,  2352, 16, Mode2Raw},
    {Mode2PW,             SectorType::Form1,    true,  0,  2352, 96, Mode2Raw},
};
// clang-format on

/// A mode without a row passes for Mode 1.
const Layout& layoutOf(TSectorMode mode)
{
    const auto* found = std::ranges::find(kLayouts, mode, &Layout::mode);
    return found != std::end(kLayouts) ? *found : kLayouts[0];
}

int bodyStartOf(const TCueSheetTrack& track)
{
    return track.TrackStart + track.PreGapLength;
}

Bytes rawSector(const Layout& layout, int lba)
{
    if (layout.type == SectorType::Audio)
        return pressedData(lba, kSectorBytes);
    if (layout.type != SectorType::Form1)
        return encodeSector(layout.type, lba, pressedData(lba, layout.type == SectorType::Mode1 ? kUserBytes : 2336));

    const bool isForm2 = layout.mixesForms && lba % 2 != 0;
    Bytes body = fromHex(isForm2 ? "01 02 28 00 01 02 28 00" : "01 02 08 00 01 02 08 00");
    append(body, pressedData(lba, isForm2 ? 2324 : kUserBytes));
    return encodeSector(isForm2 ? SectorType::Form2 : SectorType::Form1, lba, body);
}

Bytes subchannelOf(const TCueSheetTrack& track, int lba, std::size_t size)
{
    Bytes q = {static_cast<std::uint8_t>(track.Ctrl << 4 | 1), toBcd(track.TrackNr), 1};
    append(q, bcdTimeOf(lba - bodyStartOf(track) - kStandardPause));
    q.push_back(0);
    append(q, bcdTimeOf(lba));
    Bytes block = size == kSubchannelBytes ? interleave(withQCrc(q), false) : withQCrc(q);
    block.resize(size);
    return block;
}

void expectDone(Result result, const std::string& what)
{
    if (result != Result::Done)
        throw std::runtime_error(what + " answered " + std::to_string(static_cast<int>(result)));
}

/// One buffer with its request block.
class Transfer
{
public:
    /// The layer must be done with the block before it goes.
    ~Transfer() { await(); }

    void submit(const WriteRoutines& routines, const TCueSheetTrack& track, int lba, int count)
    {
        buffer.clear();
        for (int i = 0; i < count; ++i)
            append(buffer, hostSector(track, lba + i));
        const auto byteCount = static_cast<std::uint32_t>(buffer.size());
        buffer.resize(count * kLargestSector, 0xEE);

        const bool isLast = lba + count == bodyStartOf(track) + track.TrackLength;
        expectDone(routines.build(lba, track.SectorMode, buffer.data(), byteCount, 0, nullptr, 0), "the builder");
        expectDone(routines.write(lba, track.SectorMode, buffer.data(), byteCount, event.handle(), &srb, isLast, 0, 0),
                   "the writer");
        isInFlight = true;
    }

    void finish()
    {
        if (await() != SrbStatus::Complete)
            throw std::runtime_error("a request block came back with sense key " + std::to_string(srb.SenseArea[2]));
    }

    bool isInFlight = false;

private:
    SrbStatus await()
    {
        if (!std::exchange(isInFlight, false))
            return SrbStatus::Complete;
        while (std::atomic_ref(srb.SRB_Status).load() == SrbStatus::Pending)
            event.wait();
        return srb.SRB_Status;
    }

    Bytes buffer;
    SRB_ExecSCSICmd srb{};
    sys::Event event;
};

void writeSectors(const WriteRoutines& routines, const TCueSheetTrack& track, const BurnOptions& options)
{
    std::array<Transfer, kBlocksInFlight> transfers;
    options.onProgress(0);
    for (int done = 0; done < track.TrackLength; done += kSectorsPerBlock) {
        Transfer& transfer = transfers[done / kSectorsPerBlock % kBlocksInFlight];
        transfer.finish();
        transfer.submit(routines, track, bodyStartOf(track) + done,
                        std::min(kSectorsPerBlock, track.TrackLength - done));
        options.onProgress(static_cast<int>(std::ranges::count_if(transfers, &Transfer::isInFlight)));
    }
    for (Transfer& transfer : transfers)
        transfer.finish();
}

void writeDisc(ICDRDevice& recorder, const TCueSheet& sheet, WriteMode mode, const BurnOptions& options)
{
    expectDone(recorder.SetCueSheet(&sheet), "SetCueSheet");
    expectDone(recorder.SetWriteMode(kMaximumSpeed, options.isTest, mode, 0), "SetWriteMode");
    const WriteRoutines routines(recorder);
    const auto step = [&](WriteStep which) {
        expectDone(routines.step(which), "step " + std::to_string(static_cast<int>(which)));
    };

    step(WriteStep::Begin);
    for (const TCueSheetTrack& track : std::span(sheet.Tracks).first(sheet.NumOfTracks)) {
        step(WriteStep::PreGap);
        std::intptr_t start = bodyStartOf(track);
        expectDone(routines.proc(WriteStep::BeginTrack, &start), "step 3");
        if (start != bodyStartOf(track))
            throw std::runtime_error("a track is to start at " + std::to_string(start) + ", against the cue sheet");
        writeSectors(routines, track, options);
        step(WriteStep::EndTrack);
        step(WriteStep::PostGap);
    }
    step(WriteStep::Finish);
}

} // namespace

DiscPlan dvdPlan(int length)
{
    return {.tracks = {{.length = length, .preGap = 0}}, .start = 0};
}

Bytes cdTextPacks(int count)
{
    return pressedData(count, count * std::size_t{18});
}

CueSheet::CueSheet(DiscPlan discPlan) : plan(std::move(discPlan))
{
    record = {.StructSize = sizeof record,
              .NumOfTracks = static_cast<std::uint8_t>(plan.tracks.size()),
              .ONP = plan.leavesOpen,
              .WriteFlags = plan.writeFlags,
              .UPCCode = plan.upc.empty() ? nullptr : plan.upc.data()};
    if (plan.cdTextPacks) {
        cdTextBlock.resize(4);
        writeField(cdTextBlock, 0, 2, std::ssize(*plan.cdTextPacks) + 2);
        append(cdTextBlock, *plan.cdTextPacks);
        record.CDText = cdTextBlock.data();
    }

    int start = plan.start;
    for (std::size_t i = 0; i < plan.tracks.size(); ++i) {
        PlannedTrack& track = plan.tracks[i];
        const SectorType type = layoutOf(track.mode).type;
        record.Tracks.at(i) = {.StructSize = sizeof(TCueSheetTrack),
                               .TrackNr = static_cast<std::uint8_t>(plan.firstTrackNumber + i),
                               .SectorMode = track.mode,
                               .Ctrl = type == SectorType::Audio ? std::uint8_t{0} : kDataControl,
                               .ISRCCodeValid = !track.isrc.empty(),
                               .NumOfIndexs = static_cast<std::uint8_t>(track.indexes.size()),
                               .PreGapLength = static_cast<std::uint16_t>(track.preGap),
                               .PostGapLength = static_cast<std::uint16_t>(track.postGap),
                               .TrackStart = start,
                               .TrackLength = track.length,
                               .IndexArray = track.indexes.data()};
        track.isrc.copy(record.Tracks[i].ISRCCode.data(), sizeof(TIsrc));
        if (type == SectorType::Form1)
            record.DiscType = kDiscTypeXA;
        start += track.preGap + track.length + track.postGap;
    }
}

Bytes hostSector(const TCueSheetTrack& track, int lba)
{
    const Layout& layout = layoutOf(track.SectorMode);
    const Bytes raw = rawSector(layout, lba);
    if (layout.subchannel == 0)
        return {raw.begin() + layout.begin, raw.begin() + layout.end};

    Bytes sector = layout.type == SectorType::Audio ? raw : scrambled(raw);
    append(sector, subchannelOf(track, lba, layout.subchannel));
    return sector;
}

WriteRoutines::WriteRoutines(ICDRDevice& recorder)
{
    recorder.GetModeProc(&proc);
    recorder.GetSectorBuilder(&build);
    recorder.GetModeWriter(&write);
}

Result WriteRoutines::step(WriteStep which) const
{
    std::intptr_t ignored = 0;
    return proc(which, &ignored);
}

std::optional<std::string> burn(ICDRDevice& recorder, const CueSheet& sheet, WriteMode mode, const BurnOptions& options)
{
    try {
        writeDisc(recorder, sheet.record, mode, options);
        return std::nullopt;
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
}

std::optional<std::string> firstDifference(ICDRDevice& recorder, const CueSheet& sheet)
{
    for (TCueSheetTrack track : std::span(sheet.record.Tracks).first(sheet.record.NumOfTracks)) {
        track.SectorMode = layoutOf(track.SectorMode).readMode;
        TReadSectorsProc read;
        recorder.SelectReadMode(nullptr, track.SectorMode);
        recorder.GetReadRoutine(&read);

        for (int lba = bodyStartOf(track); lba < bodyStartOf(track) + track.TrackLength; ++lba) {
            const Bytes expected = hostSector(track, lba);
            Bytes found(expected.size());
            if (read(lba, 1, track.SectorMode, found.data()) != Result::Done)
                return "sector " + std::to_string(lba) + " cannot be read";
            if (found != expected)
                return "sector " + std::to_string(lba) + " differs";
        }
    }
    return std::nullopt;
}

} // namespace support
