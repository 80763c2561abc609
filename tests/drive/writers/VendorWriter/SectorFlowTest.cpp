// Over every driver and everything that it offers: the host's sectors arrive, or the host learns that they did not.

#include "platform/system/Event.h"
#include "tests/drive/writers/VendorWriter/VendorRig.h"

namespace drive {
namespace {

using namespace support;
using enum TSectorMode;

constexpr int kSectorCount = 3;

/// A sector mode's size, and where it begins within a raw sector.
struct HostLayout
{
    TSectorMode mode;
    std::size_t size;
    std::size_t rawOffset;
};

constexpr HostLayout kHostLayouts[] = {
    {Mode1, 2048, 16},      {Mode1Header, 2052, 12}, {Mode2Form1, 2048, 24},    {Mode2Form1Subheader, 2056, 16},
    {Mode2Form2, 2324, 24}, {Mode2Mixed, 2336, 16},  {Mode2Formless, 2336, 16}, {Mode1Raw, 2352, 0},
    {Audio, 2352, 0},       {AudioPW, 2448, 0},      {Mode2Raw, 2352, 0},
};

/// How a maker's drive takes a sector.
struct Block
{
    std::size_t length;
    std::size_t offset = 0;
    bool isScrambled = false;
    bool isSwapped = false;
};

Block blockFor(Maker maker, WriteMode writeMode, const HostLayout& host)
{
    if (writeMode == WriteMode::TrackAtOnce)
        return {host.mode == Mode2Mixed && (maker == kMatsushita || maker == kMitsumi) ? 2332 : host.size};
    if ((maker == kPhilips || maker == kRicoh) && host.mode != Audio)
        return {kSectorBytes, host.rawOffset, true, maker == kPhilips};
    if (maker == kYamaha && host.mode == Mode2Form1Subheader)
        return {2336};
    if (maker == kCorvane && host.mode == Mode2Form1)
        return {2336, 8};
    return {host.size};
}

/// Whether the drive learns the block length from a cue sheet or a data form, and not from a block descriptor.
bool isImplied(Maker maker, WriteMode writeMode, TSectorMode mode)
{
    if (writeMode == WriteMode::TrackAtOnce)
        return maker == kPioneer && mode == Audio;
    return maker == kYamaha || maker == kCorvane;
}

std::size_t lastSelectedBlockLength(const Target& drive)
{
    std::size_t length = 0;
    for (const LoggedCommand& select : drive.log(op::kModeSelect6)) {
        if (select.data.at(3) == 8)
            length = readField(select.data, 9, 3);
    }
    return length;
}

/// The bytes that a write command announces.
std::size_t announcedBytes(Maker maker, const Bytes& cdb, std::size_t blockLength)
{
    return maker == kCorvane ? readField(cdb, 1, 3) : readField(cdb, maker == kMitsumi ? 3 : 7, 2) * blockLength;
}

void expectSectorsToArrive(VendorRig& rig, Maker maker, WriteMode writeMode, const HostLayout& host)
{
    SCOPED_TRACE(testing::Message() << "write mode " << int(writeMode) << ", sector mode " << int(host.mode));
    const CueSheet sheet({.tracks = {{.mode = host.mode, .length = kSectorCount, .preGap = 0}}, .start = 0});
    rig.prepare(sheet, writeMode);
    ASSERT_EQ(rig.step(WriteStep::Begin), Result::Done);
    ASSERT_EQ(rig.step(WriteStep::BeginTrack), Result::Done);

    Bytes given;
    for (int lba = 0; lba < kSectorCount; ++lba) {
        append(given, hostSector(sheet.record.Tracks[0], lba));
        given.resize((lba + 1) * host.size, static_cast<std::uint8_t>(0xA0 + lba));
    }
    ASSERT_EQ(rig.write(host.mode, 0, given).SRB_Status, SrbStatus::Complete);

    const Block block = blockFor(maker, writeMode, host);
    const LoggedCommand write = rig.drive.log().back();
    if (!isImplied(maker, writeMode, host.mode)) {
        EXPECT_EQ(lastSelectedBlockLength(rig.drive), block.length);
    }
    ASSERT_EQ(write.data.size(), kSectorCount * block.length);
    EXPECT_EQ(announcedBytes(maker, write.cdb, block.length), write.data.size());

    const std::size_t kept = std::min(host.size, block.length);
    for (int lba = 0; lba < kSectorCount; ++lba) {
        const ByteView sent = ByteView(write.data).subspan(lba * block.length, block.length);
        Bytes sector = block.isSwapped ? swapped(sent) : Bytes(sent.begin(), sent.end());
        if (block.isScrambled) {
            sector = scrambled(sector);
            EXPECT_EQ(sectorFault(sector, lba), "");
        }
        if (host.mode == Mode2Form1 && block.offset != 0) {
            EXPECT_EQ(toHex(sector, block.offset - 8, 8), "00 00 08 00 00 00 08 00");
        }
        EXPECT_TRUE(toHex(sector, block.offset, kept) == toHex(given, lba * host.size, kept)) << "sector " << lba;
    }
}

std::vector<std::pair<WriteMode, std::uint32_t>> offeredModes(const VendorRig& rig)
{
    const TDriverCaps caps = rig.caps();
    std::vector<std::pair<WriteMode, std::uint32_t>> offered;

    // Track at once comes last, where a builder left over from another mode would spoil it.
    for (const auto& [mode, group] : {std::pair{WriteMode::SessionAtOnce, caps.Sao},
                                      {WriteMode::DiscAtOnce, caps.Dao},
                                      {WriteMode::TrackAtOnce, caps.Tao}}) {
        if (group.Supported)
            offered.emplace_back(mode, group.SectorModes);
    }
    return offered;
}

TEST(VendorSectorFlow, EveryOfferedModeArrivesWholeAndAligned)
{
    int checked = 0;
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        rig.drive.reply({op::kModeSense6}, fromHex("00 00 00 08"));
        for (auto [writeMode, sectorModes] : offeredModes(rig)) {
            for (const HostLayout& host : kHostLayouts) {
                if ((sectorModes & SectorModeBit(host.mode)) == 0)
                    continue;
                expectSectorsToArrive(rig, maker, writeMode, host);
                sectorModes &= ~SectorModeBit(host.mode);
                ++checked;
            }
            EXPECT_EQ(sectorModes, 0U) << "offered, but not checked";
        }
    }
    EXPECT_EQ(checked, 84);
}

TEST(VendorSectorFlow, AModeThatIsNotOfferedRefusesWhateverModeCameBefore)
{
    const CueSheet sheet({.tracks = {{.mode = Mode1, .length = kSectorCount}}});
    const Bytes given(kSectorCount * 2048, 0xA5);
    int checked = 0;
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        const auto offered = offeredModes(rig);
        for (std::uint8_t number = 0; number <= 6; ++number) {
            const WriteMode unoffered{number};
            if (std::ranges::any_of(offered, [&](const auto& mode) { return mode.first == unoffered; }))
                continue;
            for (const auto& [before, sectorModes] : offered) {
                SCOPED_TRACE(testing::Message() << "write mode " << int(before) << ", then " << int(unoffered));
                rig.prepare(sheet, before);
                const Result selected =
                    maker == kMatsushita && unoffered != WriteMode::DiscAtOnce ? Result::DeviceError : Result::Done;
                EXPECT_EQ(rig->SetWriteMode(2, false, unoffered, 0), selected);
                rig.drive.clearLog();

                const WriteRoutines routines(*rig);
                EXPECT_EQ(rig.step(WriteStep::Begin), Result::NotPossible);
                EXPECT_EQ(rig.step(WriteStep::BeginTrack), Result::NotPossible);
                Bytes sectors = given;
                sectors.resize(kSectorCount * kSectorBytes);
                const auto byteCount = static_cast<std::uint32_t>(given.size());
                EXPECT_EQ(routines.build(0, Mode1, sectors.data(), byteCount, 0, nullptr, 0), Result::NotPossible);
                EXPECT_TRUE(std::ranges::equal(ByteView(sectors).first(given.size()), given));
                SRB_ExecSCSICmd request{};
                const sys::Event event;
                EXPECT_EQ(routines.write(0, Mode1, sectors.data(), byteCount, event.handle(), &request, 0, 0, 0),
                          Result::NotPossible);
                EXPECT_THAT(rig.drive.log(), testing::IsEmpty());
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 72);
}

TEST(VendorSectorFlow, PhilipsScramblesRawDataTrackAtOnceWithoutSwappingIt)
{
    const CueSheet sheet({.tracks = {{.mode = Mode1Raw}}});
    const Bytes sector = hostSector(sheet.record.Tracks[0], 0);
    VendorRig rig(kPhilips);
    rig.prepare(sheet, WriteMode::TrackAtOnce);
    rig.write(Mode1Raw, 0, sector);
    EXPECT_EQ(rig.drive.log().back().data, scrambled(sector));
}

/// The commands of a write that the drivers can do without.
bool isDispensable(Maker maker, WriteMode mode, const LoggedCommand& command)
{
    const std::uint8_t opcode = command.opcode();
    switch (maker) {
    case kYamaha:
        return mode == WriteMode::DiscAtOnce && opcode == op::kSynchronizeCache;
    case kPhilips:
        return opcode == op::kModeSense6 || opcode == op::kTestUnitReady;
    case kJvc:
        return opcode == 0xEC || opcode == op::kReadToc || opcode == 0xC4 ||
               (opcode == op::kModeSelect6 && command.data.size() == 12) ||
               (opcode == 0xE4 && mode != WriteMode::TrackAtOnce);
    default:
        return false;
    }
}

TEST(VendorSectorFlow, TheHostLearnsOfEveryRefusalThatSpoilsTheDisc)
{
    const CueSheet sheet({.tracks = {{.mode = Mode1, .length = 4, .preGap = 1, .postGap = 1}}, .start = -1});
    for (const Maker maker : kMakers) {
        VendorRig rig(maker);
        rig.drive.reply({op::kReadLeadLengths}, fromHex("00 02 00 03"));
        for (const auto& [mode, sectorModes] : offeredModes(rig)) {
            rig.drive.clearFaults();
            rig.drive.clearLog();
            ASSERT_EQ(burn(*rig, sheet, mode), std::nullopt);

            for (const LoggedCommand& refused : rig.drive.log()) {
                rig.drive.clearFaults();
                rig.drive.failWhen(
                    [cdb = refused.cdb](const Command& command) { return std::ranges::equal(command.cdb, cdb); },
                    sense::kWriteError);
                EXPECT_EQ(burn(*rig, sheet, mode).has_value(), !isDispensable(maker, mode, refused))
                    << "write mode " << int(mode) << ": " << toHex(refused.cdb);
            }
        }
    }
}

} // namespace
} // namespace drive
