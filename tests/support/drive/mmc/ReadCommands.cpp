#include "tests/support/drive/mmc/Commands.h"

#include <algorithm>

namespace support::mmc {
namespace {

// The main-channel selection bits of READ CD.
constexpr std::uint8_t kSync = 0x80;
constexpr std::uint8_t kSubheader = 0x40;
constexpr std::uint8_t kHeader = 0x20;
constexpr std::uint8_t kUserData = 0x10;
constexpr std::uint8_t kEdcEcc = 0x08;
constexpr std::uint8_t kWholeSector = 0xF8;

constexpr std::uint8_t kAudioDensity = 0x82;

/// The Q bit of the symbols that carry the last two Q bytes, the CRC.
constexpr std::uint8_t kQChannelBit = 0x40;
constexpr std::size_t kQCrcSymbols = 80;

enum class SubchannelForm
{
    None = 0,
    Raw = 1,
    FormattedQ = 2,
    Corrected = 4
};

struct Field
{
    std::uint8_t bit;
    std::size_t size;
};

std::vector<Field> fieldsOf(SectorType type)
{
    switch (type) {
    case SectorType::Mode1:
        return {{kSync, 12}, {kHeader, 4}, {kUserData, 2048}, {kEdcEcc, 288}};
    case SectorType::Formless:
        return {{kSync, 12}, {kHeader, 4}, {kUserData, 2336}};
    case SectorType::Form1:
        return {{kSync, 12}, {kHeader, 4}, {kSubheader, 8}, {kUserData, 2048}, {kEdcEcc, 280}};
    case SectorType::Form2:
        return {{kSync, 12}, {kHeader, 4}, {kSubheader, 8}, {kUserData, 2328}};
    case SectorType::Audio:
        break;
    }
    return {{kUserData, kSectorBytes}};
}

/// The selected fields, which must adjoin. User data without its EDC is only handed out if that EDC is right.
ByteView select(const Frame& frame, std::uint8_t selection)
{
    std::size_t offset = 0;
    std::size_t begin = 0;
    std::size_t size = 0;
    for (const Field& field : fieldsOf(frame.type)) {
        if ((selection & field.bit) != 0) {
            begin = size == 0 ? offset : begin;
            require(begin + size == offset, sense::kInvalidFieldInCdb);
            size += field.size;
        } else if (field.bit == kEdcEcc && (selection & kUserData) != 0) {
            require(hasValidEdc(frame.bytes), sense::kUncorrectableError);
        }
        offset += field.size;
    }
    return ByteView(frame.bytes).subspan(begin, size);
}

Frame readFrame(DriveState& drive, int lba)
{
    require(drive.disc().trackAt(lba) != nullptr && (lba >= 0 || drive.model.readsFirstPause),
            sense::kAddressOutOfRange);
    std::optional<Frame> frame = drive.disc().frameAt(lba);
    if (!frame)
        throw Refusal{sense::kUnrecoveredReadError};
    drive.position = lba;
    return std::move(*frame);
}

Bytes readSubchannelOf(DriveState& drive, int lba, SubchannelForm form)
{
    if (form == SubchannelForm::None)
        return {};
    Bytes symbols = drive.disc().subchannelAt(lba - drive.model.subchannelOffset);
    if (!drive.model.deliversQCrc) {
        for (std::uint8_t& symbol : std::span(symbols).subspan(kQCrcSymbols))
            symbol = static_cast<std::uint8_t>(symbol & ~kQChannelBit);
    }
    if (form != SubchannelForm::FormattedQ)
        return symbols;

    Bytes q = qChannelOf(symbols);
    if (!drive.model.hasBcdSubchannel && (q[0] & 0x0F) == 1) {
        for (std::uint8_t& number : std::span(q).subspan(1, 9))
            number = static_cast<std::uint8_t>(fromBcd(number));
    }
    q.resize(kFormattedQBytes);
    q.back() = symbols.front() & 0x80;
    return q;
}

/// Sends what `bytesOf` makes of each of `count` sectors. Together they must fill the host's buffer exactly, unless
/// the transfer `mayEndShort`.
template <typename BytesOf>
void transfer(DriveState& drive, const Command& command, int first, std::uint32_t count, BytesOf bytesOf,
              bool mayEndShort = false)
{
    require(std::int64_t{first} + count <= drive.disc().capacity, sense::kAddressOutOfRange);
    Bytes reply;
    for (int lba = first; lba < std::int64_t{first} + count; ++lba) {
        append(reply, bytesOf(readFrame(drive, lba), lba));
        require(reply.size() <= command.data.size(), sense::kDataPhaseError);
    }
    require(reply.size() == command.data.size() || mayEndShort, sense::kDataPhaseError);
    command.answer(reply);
}

/// The stretch of a CD sector that has the drive's block length, as READ(6) and READ(10) deliver it.
ByteView blockOf(const DriveState& drive, const Frame& frame)
{
    require((frame.type == SectorType::Audio) == (drive.density == kAudioDensity), sense::kIllegalModeForTrack);
    constexpr std::uint8_t kSelections[] = {kUserData,
                                            kSubheader | kUserData,
                                            kHeader | kSubheader | kUserData,
                                            kSubheader | kUserData | kEdcEcc,
                                            kWholeSector & ~kSync,
                                            kWholeSector};
    for (const std::uint8_t selection : kSelections) {
        std::size_t size = 0;
        for (const Field& field : fieldsOf(frame.type))
            size += (selection & field.bit) != 0 ? field.size : 0;
        if (size == drive.blockLength)
            return select(frame, selection);
    }
    throw Refusal{sense::kIllegalModeForTrack};
}

/// A DVD's block is its 2048 user bytes, whatever length was selected. Where the host has room for more, the transfer
/// ends short and the command still ends with GOOD status.
void readBlocks(DriveState& drive, const Command& command, int first, std::uint32_t count)
{
    const bool cd = drive.disc().isCd();
    transfer(
        drive, command, first, count,
        [&drive, cd](const Frame& frame, int /*lba*/) {
            const ByteView block = cd ? blockOf(drive, frame) : frame.bytes;
            return Bytes(block.begin(), block.end());
        },
        !cd);
}

/// The audio commands read the disc as it is, so data sectors come scrambled.
void readAsAudio(DriveState& drive, const Command& command, SubchannelForm form)
{
    require(drive.disc().isCd(), sense::kIncompatibleMedium);
    transfer(drive, command, command.address(), command.field(6, 4), [&](const Frame& frame, int lba) {
        Bytes bytes = frame.type == SectorType::Audio ? frame.bytes : scrambled(frame.bytes);
        append(bytes, readSubchannelOf(drive, lba, form));
        return bytes;
    });
}

} // namespace

void read6(DriveState& drive, const Command& command)
{
    readBlocks(drive, command, static_cast<int>(command.field(1, 3)), command.cdb[4] == 0 ? 256 : command.cdb[4]);
}

void read10(DriveState& drive, const Command& command)
{
    readBlocks(drive, command, command.address(), command.field(7, 2));
}

void readCd(DriveState& drive, const Command& command)
{
    using enum SubchannelForm;
    const auto form = static_cast<SubchannelForm>(command.cdb[10]);
    require(form == None || form == Raw || form == FormattedQ || form == Corrected, sense::kInvalidFieldInCdb);
    require(drive.disc().isCd(), sense::kIncompatibleMedium);

    transfer(drive, command, command.address(), command.field(6, 3), [&](const Frame& frame, int lba) {
        const ByteView selected = select(frame, command.cdb[9]);
        Bytes bytes(selected.begin(), selected.end());
        append(bytes, readSubchannelOf(drive, lba, form));
        return bytes;
    });
}

void readAudioD4(DriveState& drive, const Command& command)
{
    readAsAudio(drive, command, SubchannelForm::None);
}

void readAudioD8(DriveState& drive, const Command& command)
{
    constexpr SubchannelForm kForms[] = {SubchannelForm::None, SubchannelForm::FormattedQ, SubchannelForm::Raw};
    require(command.cdb[10] < std::size(kForms), sense::kInvalidFieldInCdb);
    readAsAudio(drive, command, kForms[command.cdb[10]]);
}

void readHeader(DriveState& drive, const Command& command)
{
    require(drive.disc().isCd(), sense::kIncompatibleMedium);
    const Frame frame = readFrame(drive, command.address());
    require(frame.type != SectorType::Audio, sense::kIllegalModeForTrack);

    Bytes reply(8);
    reply[0] = select(frame, kHeader).back();
    writeField(reply, 4, 4, command.address());
    command.answer(reply);
}

} // namespace support::mmc
