#include "tests/support/drive/mmc/Commands.h"

#include <algorithm>

namespace support::mmc {
namespace {

constexpr std::uint8_t kLeadOutTrack = 0xAA;
constexpr std::uint32_t kInvisibleTrack = 0xFF;

enum class TocFormat
{
    Formatted = 0,
    Full = 2,
    Atip = 4,
    CdText = 5
};

std::uint8_t byte(std::int64_t value)
{
    return static_cast<std::uint8_t>(value);
}

std::uint8_t adrControl(const Track& track)
{
    return byte(0x10 | track.control);
}

void writeTime(Bytes& bytes, std::size_t offset, int lba)
{
    writeField(bytes, offset, 3, readField(timeOf(lba), 0, 3));
}

/// The tracks of the sessions from `first` to `last`.
std::vector<Track> tracksOf(const Medium& medium, std::int64_t first, std::int64_t last)
{
    std::vector<Track> tracks = medium.tracks;
    std::erase_if(tracks, [=](const Track& track) { return track.session < first || track.session > last; });
    return tracks;
}

Bytes formattedToc(const Medium& medium, int firstWanted, bool asTime)
{
    require(!medium.sessions.empty(), sense::kInvalidFieldInCdb);
    const std::vector<Track> tracks = tracksOf(medium, 1, std::ssize(medium.sessions));
    require(firstWanted <= tracks.back().number || firstWanted == kLeadOutTrack, sense::kInvalidFieldInCdb);

    Bytes reply = {0, 0, byte(tracks.front().number), byte(tracks.back().number)};
    const auto add = [&](const Track& track, int number, int lba) {
        Bytes descriptor = {0, adrControl(track), byte(number), 0, 0, 0, 0, 0};
        if (asTime)
            writeTime(descriptor, 5, lba);
        else
            writeField(descriptor, 4, 4, lba);
        append(reply, descriptor);
    };
    for (const Track& track : tracks) {
        if (track.number >= firstWanted)
            add(track, track.number, track.start);
    }
    add(tracks.back(), kLeadOutTrack, medium.sessions.back().leadOut);
    return reply;
}

Bytes fullToc(const Medium& medium, bool asBcd)
{
    require(medium.isCd() && !medium.sessions.empty(), sense::kInvalidFieldInCdb);
    const auto number = [asBcd](int value) { return asBcd ? toBcd(value) : byte(value); };
    const auto time = [asBcd](int lba) { return asBcd ? bcdTimeOf(lba) : timeOf(lba); };

    Bytes reply = {0, 0, 1, byte(std::ssize(medium.sessions))};
    int sessionNumber = 0;
    for (const Session& session : medium.sessions) {
        ++sessionNumber;
        const auto add = [&](std::uint8_t kind, std::uint8_t point, Time pointed, Time running = {}) {
            append(reply, Bytes{number(sessionNumber), kind, 0, point, running[0], running[1], running[2], 0});
            append(reply, pointed);
        };
        const std::vector<Track> tracks = tracksOf(medium, sessionNumber, sessionNumber);
        add(adrControl(tracks.front()), 0xA0, {number(tracks.front().number), session.format, 0});
        add(adrControl(tracks.back()), 0xA1, {number(tracks.back().number), 0, 0});
        add(adrControl(tracks.back()), 0xA2, time(session.leadOut));
        for (const Track& track : tracks)
            add(adrControl(track), number(track.number), time(track.start));

        if (const Track* next = medium.findTrack(tracks.back().number + 1))
            add(0x50, 0xB0, time(medium.capacity), time(next->pauseStart));
        else if (!medium.isComplete)
            add(0x50, 0xB0, time(medium.capacity), time(medium.nextTrackStart() - kStandardPause));
    }
    return reply;
}

Bytes atip(const Medium& medium)
{
    require(medium.isCd() && medium.profile != Profile::CdRom, sense::kInvalidFieldInCdb);
    Bytes reply(28);
    reply[4] = 0xD0;
    reply[6] = medium.isRewritable() ? 0xC4 : 0x80;
    writeTime(reply, 8, medium.leadInStart);
    writeTime(reply, 12, medium.capacity);
    if (medium.isRewritable())
        writeField(reply, 16, 3, 0x024C30);
    return reply;
}

Bytes cdText(const Medium& medium)
{
    require(medium.isCd(), sense::kInvalidFieldInCdb);
    Bytes reply(4);
    append(reply, medium.cdText);
    return reply;
}

/// Puts the count of the bytes that follow it into the two-byte length field that `reply` begins with.
void answerWithLength(const Command& command, Bytes reply)
{
    writeField(reply, 0, 2, std::ssize(reply) - 2);
    command.answer(reply);
}

/// The blank space behind the last track, which MMC counts as a track of its own, if there is any.
std::optional<Track> invisibleTrack(const Medium& medium, int pause = kStandardPause)
{
    const bool endsOpen = !medium.isBlank() && medium.tracks.back().isOpen && !medium.tracks.back().reservedEnd;
    if (medium.isComplete || endsOpen)
        return std::nullopt;
    const int start = medium.nextTrackStart(pause);
    return Track{.number = medium.nextTrackNumber(),
                 .session = static_cast<int>(medium.sessions.size()) + 1,
                 .start = start,
                 .end = start,
                 .isOpen = true};
}

std::uint8_t discStatus(const Medium& medium)
{
    constexpr std::uint8_t kIncompleteDisc = 0x01;
    constexpr std::uint8_t kCompleteDisc = 0x02;
    constexpr std::uint8_t kRandomAccess = 0x03;
    constexpr std::uint8_t kIncompleteSession = 0x04;
    constexpr std::uint8_t kCompleteSession = 0x0C;
    if (medium.isBlank())
        return 0;
    if (medium.profile == Profile::DvdRam || medium.profile == Profile::DvdPlusRw)
        return kRandomAccess | kCompleteSession;
    if (medium.isComplete)
        return kCompleteDisc | kCompleteSession;
    return medium.hasOpenSession() ? kIncompleteDisc | kIncompleteSession : kIncompleteDisc;
}

std::uint8_t dataMode(const Medium& medium, const Track& track)
{
    constexpr std::uint8_t kUnknown = 0x0F;
    if (medium.isCd() && (track.type == SectorType::Audio || track.end == track.start))
        return kUnknown;
    return track.type == SectorType::Mode1 ? 1 : 2;
}

Bytes trackInformation(const Medium& medium, const Track& track)
{
    const int limit = track.isOpen ? track.reservedEnd.value_or(medium.capacity) : track.end;
    const bool isWritable = track.isOpen && !track.isDamaged;

    Bytes reply(36);
    reply[2] = byte(track.number);
    reply[3] = byte(track.session);
    reply[5] = byte((track.isDamaged ? 0x20 : 0) | track.control);
    reply[6] = byte((track.reservedEnd ? 0x80 : 0) | (track.end == track.start ? 0x40 : 0) | dataMode(medium, track));
    reply[7] = isWritable ? 1 : 0;
    writeField(reply, 8, 4, track.start);
    writeField(reply, 12, 4, isWritable ? track.end : 0);
    writeField(reply, 16, 4, isWritable ? limit - track.end : 0);
    writeField(reply, 20, 4, medium.isCd() ? 0 : kSectorsPerEccBlock);
    writeField(reply, 24, 4, limit - track.start);
    return reply;
}

} // namespace

void readToc(DriveState& drive, const Command& command)
{
    // Before MMC the format was given in the top bits of the control byte.
    const auto format = static_cast<TocFormat>(command.cdb[2] != 0 ? command.cdb[2] : command.cdb[9] >> 6);
    const Medium& medium = drive.disc();
    switch (format) {
    case TocFormat::Formatted:
        return answerWithLength(command, formattedToc(medium, command.cdb[6], command.cdb[1] != 0));
    case TocFormat::Full:
        return answerWithLength(command, fullToc(medium, drive.model.hasBcdFullToc));
    case TocFormat::Atip:
        return answerWithLength(command, atip(medium));
    case TocFormat::CdText:
        return answerWithLength(command, cdText(medium));
    }
    throw Refusal{sense::kInvalidFieldInCdb};
}

void readCapacity(DriveState& drive, const Command& command)
{
    Bytes reply(8);
    require(command.data.size() == reply.size(), sense::kDataPhaseError);
    const Medium& medium = drive.disc();
    writeField(reply, 0, 4, medium.sessions.empty() ? 0 : medium.sessions.back().leadOut - 1);
    writeField(reply, 4, 4, kUserBytes);
    command.answer(reply);
}

void readDiscInformation(DriveState& drive, const Command& command)
{
    Medium& medium = drive.disc();
    if (medium.backgroundFormat == BackgroundFormat::Running && drive.backgroundPollsLeft-- <= 0)
        medium.backgroundFormat = BackgroundFormat::Complete;

    const std::int64_t lastSession = std::ssize(medium.sessions) + (medium.isComplete ? 0 : 1);
    const std::vector<Track> lastTracks = tracksOf(medium, lastSession, lastSession);
    Bytes reply(34);
    reply[2] = byte((medium.isRewritable() ? 0x10 : 0) | discStatus(medium));
    reply[3] = byte(medium.isBlank() ? 1 : medium.tracks.front().number);
    reply[4] = byte(lastSession);
    reply[5] = byte(lastTracks.empty() ? medium.nextTrackNumber() : lastTracks.front().number);
    reply[6] = byte(medium.nextTrackNumber() - (invisibleTrack(medium) ? 0 : 1));
    reply[7] = byte(0x20 | static_cast<int>(medium.backgroundFormat));
    if (medium.isCd()) {
        reply[8] = medium.sessions.empty() ? 0xFF : medium.sessions.back().format;
        if (medium.isComplete) {
            std::fill_n(reply.begin() + 16, 8, 0xFF);
        } else {
            writeTime(reply, 17, medium.nextLeadInStart());
            writeTime(reply, 21, medium.capacity);
        }
    }
    answerWithLength(command, reply);
}

void readTrackInformation(DriveState& drive, const Command& command)
{
    constexpr std::uint8_t kByTrackNumber = 1;
    const bool isByNumber = command.cdb[1] == kByTrackNumber;
    const bool wantsInvisible = isByNumber && command.field(2, 4) == kInvisibleTrack;
    // During a test write the next writable address moves on as if the tracks before it had been written.
    const Medium& medium = wantsInvisible && drive.rehearsal ? *drive.rehearsal : drive.disc();

    std::vector<Track> tracks = medium.tracks;
    const int pause = drive.model.isRecorder() ? drive.writeParameters().pauseBeforeTrack() : kStandardPause;
    if (const auto invisible = invisibleTrack(medium, pause))
        tracks.push_back(*invisible);

    const auto found = std::ranges::find_if(tracks, [&](const Track& track) {
        if (wantsInvisible)
            return track.isOpen && !track.reservedEnd;
        const int wanted = command.address();
        return isByNumber ? track.number == wanted : wanted >= track.start && wanted < track.end;
    });
    require(found != tracks.end(), sense::kInvalidFieldInCdb);
    answerWithLength(command, trackInformation(medium, *found));
}

} // namespace support::mmc
