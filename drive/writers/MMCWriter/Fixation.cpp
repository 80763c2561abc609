// Closing tracks, sessions and discs.

#include "drive/writers/MMCWriter/MMCWriter.h"
#include "platform/system/Clock.h"

namespace drive {

Result TMMCWriter::CloseTrack(std::uint8_t track)
{
    const auto function = static_cast<std::uint8_t>(CloseFunction::Track);
    return ResultOf(Execute(Cdb10(Op::CloseTrackSession).U8(2, function).Be16(4, track)));
}

Result TMMCWriter::RepairTrack(std::uint8_t track)
{
    if (!IsCd(mediaType) && mediaType != TMediaType::DvdR && mediaType != TMediaType::DvdRw)
        return Result::NotPossible;
    return ResultOf(Execute(Cdb10(Op::RepairTrack).Be16(4, track)));
}

Result TMMCWriter::Fixate(std::uint8_t discType, bool openNext)
{
    if (testWrite)
        return Result::Done;
    if (IsCd(mediaType))
        return ResultOf(FixateCd(discType, openNext));

    switch (mediaType) {
    case TMediaType::DvdR:
    case TMediaType::DvdRw:
        return ResultOf(FixateDvdR(discType, openNext));
    case TMediaType::DvdPlusRw:
        return ResultOf(Close(CloseFunction::Disc));
    case TMediaType::DvdPlusR:
        return ResultOf(FixateDvdPlusR(openNext));
    default:
        return Result::Done;
    }
}

bool TMMCWriter::Close(CloseFunction function)
{
    if (!Execute(Cdb10(Op::CloseTrackSession).Bit(1, 0, true).U8(2, static_cast<std::uint8_t>(function))))
        return false;
    if (mediaType == TMediaType::DvdPlusR) // such a drive takes a moment to report that it is busy
        sys::sleepFor(kPollInterval);
    WaitWhileBusy(kPollInterval);
    return true;
}

// The drive keeps the test bit of whatever page it took last, which may be a test write's or the probe's.
bool TMMCWriter::SelectSessionFormat(std::uint8_t discType, bool openNext)
{
    auto parameters = WriteParameters::Sense(*this);
    return parameters && parameters->DiscType(discType).MultiSession(openNext).TestWrite(testWrite).Select();
}

// Whether this has worked shows when the session is closed.
void TMMCWriter::CloseOpenTracks()
{
    const auto disc = QueryDisc(*this);
    const int lastTrack = disc ? disc->LastTrackLow() : 1;
    for (int number = 1; number <= lastTrack; ++number) {
        const auto track = QueryTrack(*this, number, kLongTrackInformationSize);
        if (track && track->nextWritable != 0 && (number < lastTrack || !track->blank))
            CloseTrack(static_cast<std::uint8_t>(number));
    }
}

bool TMMCWriter::FixateCd(std::uint8_t discType, bool openNext)
{
    if (!SelectSessionFormat(discType, openNext))
        return false;
    CloseTrack(kInvisibleTrack); // refused when the flush has closed the last track already
    return Close(CloseFunction::Session);
}

bool TMMCWriter::FixateDvdR(std::uint8_t discType, bool openNext)
{
    // A DVD-RW that does not tell its state is closed like a DVD-R, and the drive's answer decides.
    const auto rewritable = mediaType == TMediaType::DvdRw ? QueryDvdRw(*this) : std::nullopt;
    const DvdRwState state = rewritable ? rewritable->State() : DvdRwState::SequentialOpen;
    if (state == DvdRwState::OverwriteFull)
        return true;

    // The page goes first, or a drive that still holds a test write's would close the tracks as a test.
    if (!SelectSessionFormat(discType, openNext))
        return false;
    if (state == DvdRwState::SequentialOpen || state == DvdRwState::SequentialAppendable)
        CloseOpenTracks();
    return Close(CloseFunction::Session);
}

bool TMMCWriter::FixateDvdPlusR(bool openNext)
{
    CloseOpenTracks();
    if (openNext)
        return Close(CloseFunction::Session);

    // Early drives finalise with another function, so the disc itself is asked whether the first has done it.
    const bool closed = Close(CloseFunction::DvdPlusRDisc);
    const auto disc = QueryDisc(*this);
    if (!disc || disc->status == DiscStatus::Complete)
        return closed;
    const bool finalised = Close(CloseFunction::Disc);
    return finalised || (closed && !Broke(finalised));
}

} // namespace drive
