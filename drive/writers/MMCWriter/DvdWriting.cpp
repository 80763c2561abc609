// Writing DVDs. The media differ in how a write begins and ends; the sectors go through the packet cache on all but
// DVD-RAM.

#include "drive/writers/MMCWriter/MMCWriter.h"
#include "platform/system/Clock.h"

namespace drive {
namespace {

constexpr std::uint8_t kLinkSize = 16;

/// Incremental writing on the dash media. A test write names no link size.
constexpr std::uint8_t PacketOptions(bool test)
{
    return test ? kOptionTestWrite : kOptionLinkSizeValid;
}

constexpr std::int32_t RoundUp(std::int32_t sectors, std::int32_t multiple)
{
    return (sectors + multiple - 1) / multiple * multiple;
}

/// The page as far as all DVDs have it alike.
std::optional<WriteParameters> SenseDvdParameters(TBlockDevice& device)
{
    auto parameters = WriteParameters::Sense(device);
    if (parameters)
        parameters->BlockLength(kUserDataSize).BlockType(DataBlockType::Mode1).DiscType(kDiscTypeCdRom);
    return parameters;
}

/// The block of the host's own write to the device at `address`, ended with the status and sense data of the command
/// that failed on its way. That command went out in a block of the library's, into a buffer that is gone.
SRB_ExecSCSICmd HostWriteEndedAs(const WriteRequest& request, ScsiAddress address, const SRB_ExecSCSICmd& failed)
{
    SRB_ExecSCSICmd srb =
        MakeSrbOut(Write10(request.sectors.lba, request.sectors.Count(kUserDataSize)), request.sectors.bytes);
    AddressSrb(srb, address);
    srb.SRB_PostProc = request.event;
    srb.SRB_Status = failed.SRB_Status;
    srb.SRB_HaStat = failed.SRB_HaStat;
    srb.SRB_TargStat = failed.SRB_TargStat;
    srb.SenseArea = failed.SenseArea;
    return srb;
}

} // namespace

Result TMMCWriter::DvdRwProc(WriteStep step, std::intptr_t& /*result*/)
{
    if (step != WriteStep::Begin)
        return CommonDvdStep(step, Result::StepNotServed);
    // Without its page the drive would write as the last program left it, for real or as a test. One in restricted
    // overwrite writes in place whatever the page says.
    const bool taken = BeginDvdRwWrite(testWrite) || ReadCurrentProfile() == kRestrictedOverwriteProfile;
    return taken ? Result::Done : Result::NotPossible;
}

Result TMMCWriter::DvdPlusRwProc(WriteStep step, std::intptr_t& /*result*/)
{
    if (step != WriteStep::Begin)
        return CommonDvdStep(step, Result::StepNotServed);
    return BeginDvdPlusRwWrite(testWrite) ? Result::Done : Result::StepNotServed;
}

Result TMMCWriter::DvdPlusRProc(WriteStep step, std::intptr_t& /*result*/)
{
    if (step != WriteStep::Begin)
        return CommonDvdStep(step, Result::StepNotServed);
    OpenPacketCache(kDvdPacketSize);
    SetUnderrunSwitch();
    if (!cueSheet.ONP)
        SetLayerBreak();
    return Result::Done;
}

Result TMMCWriter::DvdRDiscAtOnceProc(WriteStep step, std::intptr_t& /*result*/)
{
    switch (step) {
    case WriteStep::Begin:
        return BeginDvdRWrite(WriteType::SessionAtOnce, TestOption() | kOptionLinkSizeValid,
                              BodyEnd(LastTrack(cueSheet)));
    case WriteStep::Finish:
        return FinishDvdWrite(false); // the drive closes such a disc by itself
    case WriteStep::Cancel:
        return CancelDvdRWrite();
    default:
        return CommonDvdStep(step, Result::NotPossible);
    }
}

Result TMMCWriter::DvdRIncrementalProc(WriteStep step, std::intptr_t& /*result*/)
{
    switch (step) {
    case WriteStep::Begin: {
        const TCueSheetTrack& track = LastTrack(cueSheet);
        return BeginDvdRWrite(WriteType::Packet, PacketOptions(testWrite),
                              RoundUp(track.PreGapLength + track.TrackLength, kDvdPacketSize));
    }
    case WriteStep::Cancel:
        return CancelDvdRWrite();
    default:
        return CommonDvdStep(step, Result::NotPossible);
    }
}

Result TMMCWriter::CommonDvdStep(WriteStep step, Result unserved)
{
    switch (step) {
    case WriteStep::PreGap:
    case WriteStep::BeginTrack:
    case WriteStep::PostGap:
        return Result::Done;
    case WriteStep::EndTrack: {
        // A host's sheet may put a track anywhere, even where its body would begin beyond the last address.
        const TCueSheetTrack* last = cueSheet.NumOfTracks > 0 ? &LastTrack(cueSheet) : nullptr;
        return EndTrackPacket(last ? std::int64_t{last->TrackStart} + last->PreGapLength : 0);
    }
    case WriteStep::Finish:
        return FinishDvdWrite(true);
    case WriteStep::Flush:
    case WriteStep::Cancel: {
        // A packet that the end of a track held goes out, with what the next track has put into it, so that the
        // tracks that the host has ended reach the disc whole. Any other packet, of a track that failed or was given
        // up, is dropped.
        const Result held = FlushHeldPacket();
        FlushAndWait();
        ClosePacketCache();
        return step == WriteStep::Flush ? held : Result::Done;
    }
    default:
        return unserved;
    }
}

std::optional<WriteParameters> TMMCWriter::DvdRwParameters(bool test)
{
    auto parameters = SenseDvdParameters(*this);
    if (parameters) {
        parameters->Method(WriteType::Packet, PacketOptions(test) | ProtectionOption())
            .TrackMode(kTrackModeIncrementalData, sessionOpen)
            .LinkSize(kLinkSize)
            .Pause(kStandardGap);
    }
    return parameters;
}

bool TMMCWriter::SelectDvdRwParameters(bool test)
{
    auto parameters = DvdRwParameters(test);
    if (!parameters)
        return false;
    parameters->SelectWithFallback();
    return true;
}

bool TMMCWriter::BeginDvdRwWrite(bool test)
{
    OpenPacketCache(kDvdPacketSize);
    auto parameters = DvdRwParameters(test);
    return parameters && parameters->SelectWithFallback();
}

bool TMMCWriter::BeginDvdPlusRwWrite(bool test)
{
    OpenPacketCache(kDvdPacketSize);
    SetUnderrunSwitch();
    auto parameters = SenseDvdParameters(*this);
    return parameters && parameters->Method(WriteType::TrackAtOnce, (test ? kOptionTestWrite : 0) | ProtectionOption())
                             .TrackMode(kTrackModeData, sessionOpen)
                             .Pause(kStandardGap)
                             .SelectWithFallback();
}

// Data that needs the second layer is split evenly, which spares the drive from padding that layer out.
void TMMCWriter::SetLayerBreak()
{
    constexpr std::uint8_t kDoubleLayerProfile = 0x2B;
    constexpr std::uint8_t kLayerBoundary = 0x20;
    constexpr std::size_t kStructureSize = 12;
    if (ReadCurrentProfile() != kDoubleLayerProfile || cueSheet.NumOfTracks == 0)
        return;

    const std::int32_t size = RoundUp(BodyEnd(LastTrack(cueSheet)), 2 * kDvdPacketSize);
    TDiscLayout layout{};
    const Result read = ReadDiscLayout(layout, 0);
    mediaType = TMediaType::DvdPlusR; // a failed read forgets it, and the disc would not be closed as what it is
    if (read != Result::Done || 2 * std::int64_t{size} <= layout.TotalCapacity)
        return;

    auto structure = Receive(Cdb12(Op::ReadDiscStructure).U8(7, kLayerBoundary).Be16(8, kUserDataSize), kUserDataSize);
    if (!structure || structure->Bit(4, 7)) // already set
        return;
    Send(Cdb12(Op::SendDiscStructure).U8(7, kLayerBoundary).Be16(8, kStructureSize),
         structure->Be32(8, size / 2).Data().first(kStructureSize));
}

Result TMMCWriter::BeginDvdRWrite(WriteType type, std::uint8_t options, std::int32_t reservation)
{
    OpenPacketCache(kDvdPacketSize);
    auto parameters = cueSheet.NumOfTracks == 1 ? SenseDvdParameters(*this) : std::nullopt;
    if (!parameters)
        return Result::NotPossible;
    parameters->Method(type, options | ProtectionOption())
        .TrackMode(kTrackModeIncrementalData, false)
        .LinkSize(kLinkSize)
        .Pause(0);
    if (!parameters->SelectWithFallback())
        return Result::NotPossible;
    return ResultOf(Execute(Cdb10(Op::ReserveTrack).Be32(5, reservation)));
}

Result TMMCWriter::FinishDvdWrite(bool fixate)
{
    // The cache only still holds sectors when the host has not ended its last track, or has left out the tracks that
    // were to fill a packet that the end of a track held.
    const bool written = FlushPacket() == Result::Done;
    const bool flushed = FlushAndWait();
    const bool closed = !fixate || Fixate(cueSheet.DiscType, cueSheet.ONP) == Result::Done;
    ClosePacketCache();
    return ResultOf(written && flushed && closed);
}

// Ejecting is what stops a drive from padding the reserved track to its end.
Result TMMCWriter::CancelDvdRWrite()
{
    for (;;) {
        PreventAllowRemoval(false);
        Eject();
        SynchronizeCache();
        if (!IsDeviceBusy())
            break;
        sys::sleepFor(kPollInterval);
    }
    ClosePacketCache();
    return Result::Done;
}

Result TMMCWriter::WritePacketedSectors(const WriteRequest& request)
{
    const Result result = WritePacketed(request.sectors.lba, request.sectors.bytes);
    if (result == Result::Done)
        request.srb.SRB_Status = SrbStatus::Complete;
    else if (IsPacketRestUnread())
        request.srb = HostWriteEndedAs(request, AddressOf(Record()), LastSrb());
    else
        request.srb = LastSrb();
    return result;
}

// A drive mends the ECC blocks of a DVD+RW itself, but on a DVD-RW in restricted overwrite it only takes whole ones.
TCDRDevice::PacketRest TMMCWriter::RestOfPacket(std::int32_t start)
{
    if (mediaType == TMediaType::DvdPlusRw)
        return PacketRest::Untouched;
    if (mediaType != TMediaType::DvdRw || ReadCurrentProfile() == kSequentialDvdRwProfile)
        return PacketRest::Blank;
    // A drive that does not say the disc is sequential may have it in restricted overwrite, full of data. A quickly
    // formatted disc grows at its end, behind which nothing is recorded.
    const auto open = QueryTrack(*this, kInvisibleTrack);
    return open && open->nextWritableValid && start >= open->nextWritable ? PacketRest::Blank : PacketRest::Recorded;
}

Result TMMCWriter::WriteDvdRamSectors(const WriteRequest& request)
{
    return SubmitWrite10(request, request.sectors.lba, {kUserDataSize, kUserDataSize});
}

} // namespace drive
