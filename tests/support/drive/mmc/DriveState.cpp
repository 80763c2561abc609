#include "tests/support/drive/mmc/DriveState.h"

#include "tests/support/drive/mmc/Commands.h"

namespace support::mmc {

DriveState::DriveState(DriveModel driveModel, std::optional<Medium> loaded)
    : model(std::move(driveModel)), medium(std::move(loaded)), pages(defaultPages(model))
{}

Medium& DriveState::writeTarget()
{
    const Profile profile = disc().profile;
    const bool canRehearse = disc().isCd() || profile == Profile::DvdR || profile == Profile::DvdRw;
    if (!canRehearse || !writeParameters().isTestWrite)
        return disc();
    if (!rehearsal)
        rehearsal = medium;
    return rehearsal.value();
}

std::vector<std::uint32_t> DriveState::speeds() const
{
    constexpr double kCdSingleSpeed = 176.4;
    constexpr double kDvdSingleSpeed = 1385;
    const bool isDvd = medium && !medium->isCd();
    std::vector<std::uint32_t> rates;
    for (const int factor : isDvd ? model.dvdSpeeds : model.cdSpeeds)
        rates.push_back(static_cast<std::uint32_t>(factor * (isDvd ? kDvdSingleSpeed : kCdSingleSpeed)));
    return rates;
}

std::uint32_t DriveState::speedWithin(std::uint32_t limit) const
{
    std::uint32_t chosen = speeds().at(0);
    for (const std::uint32_t speed : speeds()) {
        if (speed <= limit)
            chosen = speed;
    }
    return chosen;
}

void DriveState::stayBusy(bool isImmediate, Sense reason)
{
    busySense = reason;
    busyPollsLeft = isImmediate ? model.busyPolls : 0;
}

void DriveState::finishRecording()
{
    if (recording && recording->hasBegun())
        recording->finish(writeTarget());
    recording.reset();
}

void DriveState::releaseMedium()
{
    finishRecording();
    rehearsal.reset();
    audioStatus = AudioStatus::None;
    position = 0;
    busyPollsLeft = 0;
}

} // namespace support::mmc
