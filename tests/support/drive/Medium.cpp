#include "tests/support/drive/Medium.h"

#include <algorithm>

namespace support {
namespace {

constexpr int kFirstLeadOut = 6750;
constexpr int kLaterLeadOut = 2250;
constexpr int kLaterLeadIn = 4500;
constexpr int kDvdBorder = 2048;

constexpr int kCdCapacity = 359849;    // 79:59:74
constexpr int kCdLeadInStart = -11634; // 97:26:66
constexpr int kDvdCapacity = 2295104;
constexpr int kDoubleLayerCapacity = 4173824;

bool isOneOf(Profile profile, std::initializer_list<Profile> profiles)
{
    return std::ranges::find(profiles, profile) != profiles.end();
}

/// A sector that the host did not write: part of a pressed track, of a pause or of a formatted area.
Frame generatedFrame(const Medium& medium, SectorType type, int lba, bool hasData)
{
    const auto data = [&](std::size_t size) { return hasData ? pressedData(lba, size) : Bytes(size); };
    if (!medium.isCd())
        return {type, data(kUserBytes)};

    Bytes body;
    switch (type) {
    case SectorType::Audio:
        return {type, data(kSectorBytes)};
    case SectorType::Mode1:
        body = data(kUserBytes);
        break;
    case SectorType::Formless:
        body = data(2336);
        break;
    case SectorType::Form1:
        body = fromHex("00 00 08 00 00 00 08 00");
        append(body, data(kUserBytes));
        break;
    case SectorType::Form2:
        body = fromHex("00 00 20 00 00 00 20 00");
        append(body, data(2324));
        break;
    }
    return {type, encodeSector(type, lba, body)};
}

/// The ten data bytes of the Q that tell where `lba` lies in `track`.
Bytes positionQ(const Track& track, int lba)
{
    const bool isPause = lba < track.start;
    const auto passed = std::ranges::count_if(track.indices, [lba](int index) { return index <= lba; });
    Bytes q = {static_cast<std::uint8_t>(track.control << 4 | 1), toBcd(track.number),
               toBcd(isPause ? 0 : 1 + static_cast<int>(passed))};
    append(q, bcdTimeOf(std::abs(lba - track.start) - kStandardPause));
    q.push_back(0);
    append(q, bcdTimeOf(lba));
    return q;
}

/// Thirteen digits in pairs, a zero, and the frame of the absolute time.
Bytes catalogueQ(std::uint8_t control, const std::string& catalogue, int lba)
{
    Bytes q = {static_cast<std::uint8_t>(control << 4 | 2)};
    const std::string digits = (catalogue + std::string(13, '0')).substr(0, 13) + '0';
    for (std::size_t i = 0; i < digits.size(); i += 2)
        q.push_back(static_cast<std::uint8_t>((digits[i] - '0') << 4 | (digits[i + 1] - '0')));
    q.push_back(0);
    q.push_back(bcdTimeOf(lba)[2]);
    return q;
}

} // namespace

bool Medium::isCd() const
{
    using enum Profile;
    return isOneOf(profile, {CdRom, CdR, CdRw, DdcdR, DdcdRw});
}

bool Medium::isRewritable() const
{
    return isOverwritable() || isOneOf(profile, {Profile::CdRw, Profile::DdcdRw, Profile::DvdRw});
}

bool Medium::isOverwritable() const
{
    return isOneOf(profile, {Profile::DvdRam, Profile::DvdRwOverwrite, Profile::DvdPlusRw});
}

bool Medium::hasOpenSession() const
{
    return !tracks.empty() && tracks.back().session > std::ssize(sessions);
}

const Track* Medium::trackAt(int lba) const
{
    const auto found =
        std::ranges::find_if(tracks, [lba](const Track& track) { return lba >= track.pauseStart && lba < track.end; });
    return found != tracks.end() ? &*found : nullptr;
}

const Track* Medium::findTrack(int number) const
{
    const auto found = std::ranges::find(tracks, number, &Track::number);
    return found != tracks.end() ? &*found : nullptr;
}

int Medium::nextTrackNumber() const
{
    return tracks.empty() ? 1 : tracks.back().number + 1;
}

int Medium::nextTrackStart(int pause) const
{
    if (tracks.empty())
        return 0;
    const int lastEnd = tracks.back().reservedEnd.value_or(tracks.back().end);
    if (hasOpenSession())
        return lastEnd + (isCd() ? pause : 0);
    return isCd() ? nextLeadInStart() + kLaterLeadIn + kStandardPause : lastEnd + kDvdBorder;
}

int Medium::nextLeadInStart() const
{
    if (sessions.empty())
        return leadInStart;
    return sessions.back().leadOut + (sessions.size() == 1 ? kFirstLeadOut : kLaterLeadOut);
}

std::optional<Frame> Medium::frameAt(int lba) const
{
    const Track* track = trackAt(lba);
    if (track == nullptr || unreadable.contains(lba))
        return std::nullopt;
    if (const auto recorded = frames.find(lba); recorded != frames.end())
        return recorded->second;
    if (isPressed || !isCd() || lba < track->start)
        return generatedFrame(*this, track->type, lba, isPressed && lba >= track->start);
    return std::nullopt;
}

Bytes Medium::subchannelAt(int lba) const
{
    if (const auto recorded = frames.find(lba); recorded != frames.end() && !recorded->second.subchannel.empty())
        return recorded->second.subchannel;
    const Track* track = trackAt(lba);
    if (track == nullptr)
        return Bytes(kSubchannelBytes);

    const bool isPause = lba < track->start;
    Bytes q =
        withQCrc(catalogueFrames.contains(lba) ? catalogueQ(track->control, catalogue, lba) : positionQ(*track, lba));
    if (const auto scratch = scratches.find(lba); scratch != scratches.end()) {
        for (std::size_t i = 0; i < scratch->second.size(); ++i)
            q[i] ^= scratch->second[i];
    }
    return interleave(q, isPause);
}

Track& Medium::addTrack(Track track)
{
    track.number = nextTrackNumber();
    track.session = static_cast<int>(sessions.size()) + 1;
    return tracks.emplace_back(std::move(track));
}

void Medium::closeSession(std::uint8_t format, bool allowsNextSession)
{
    if (hasOpenSession())
        sessions.push_back({tracks.back().end, format});
    isComplete = !sessions.empty() && !allowsNextSession;
}

void Medium::format(int size)
{
    erase();
    addTrack({.end = size});
    closeSession(0, false);
}

void Medium::erase()
{
    *this = {.profile = profile, .capacity = capacity, .leadInStart = leadInStart};
}

Bytes pressedData(int lba, std::size_t size)
{
    Bytes data(size);
    std::uint32_t noise = static_cast<std::uint32_t>(lba) * 2654435761U + 1;
    for (std::uint8_t& byte : data) {
        noise = noise * 1664525 + 1013904223;
        byte = static_cast<std::uint8_t>(noise >> 24);
    }
    return data;
}

Medium pressedCd(const std::vector<TrackPlan>& plan, int firstTrackNumber)
{
    Medium medium{.isPressed = true};
    const auto closeSession = [&medium](bool allowsNextSession) {
        const SectorType type = medium.tracks.back().type;
        const bool isXa = type == SectorType::Form1 || type == SectorType::Form2;
        medium.closeSession(isXa ? kXaSessionFormat : 0, allowsNextSession);
    };

    int number = firstTrackNumber;
    for (const TrackPlan& wanted : plan) {
        if (!medium.isBlank() && wanted.session > medium.tracks.back().session)
            closeSession(true);
        const int pauseStart = medium.nextTrackStart() - kStandardPause;
        const int start = pauseStart + wanted.pause;
        Track& track = medium.addTrack({.control = wanted.type == SectorType::Audio ? std::uint8_t{0} : kDataControl,
                                        .type = wanted.type,
                                        .pauseStart = pauseStart,
                                        .start = start,
                                        .end = start + wanted.length,
                                        .isrc = wanted.isrc});
        track.number = number++;
    }
    closeSession(false);
    medium.capacity = medium.tracks.back().end;
    return medium;
}

Medium audioDisc()
{
    Medium medium = pressedCd({{.length = 600, .isrc = "ZZAB10700001"}, {.length = 450}, {.length = 525, .pause = 0}});
    medium.catalogue = "0123456789012";
    return medium;
}

Medium mixedDisc()
{
    return pressedCd({{.type = SectorType::Mode1, .length = 600}, {.length = 450}, {.length = 375}});
}

Medium twoSessionDisc()
{
    return pressedCd({{.length = 600}, {.length = 450}, {.type = SectorType::Form1, .length = 600, .session = 2}});
}

Medium pressedDvd(int sectors)
{
    Medium medium{.profile = Profile::DvdRom, .capacity = sectors};
    medium.format(sectors);
    medium.isPressed = true;
    return medium;
}

Medium blankMedium(Profile profile)
{
    Medium medium{.profile = profile};
    if (medium.isCd()) {
        medium.capacity = kCdCapacity;
        medium.leadInStart = kCdLeadInStart;
    } else {
        medium.capacity = profile == Profile::DvdPlusRDoubleLayer ? kDoubleLayerCapacity : kDvdCapacity;
    }
    if (profile == Profile::DvdRam)
        medium.format(medium.capacity);
    return medium;
}

Medium formattedMedium(Profile profile)
{
    Medium medium = blankMedium(profile);
    medium.format(medium.capacity);
    if (profile == Profile::DvdPlusRw)
        medium.backgroundFormat = BackgroundFormat::Complete;
    return medium;
}

} // namespace support
