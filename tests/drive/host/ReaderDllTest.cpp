#include "tests/drive/host/ForeignCall.h"
#include "tests/support/drive/AspiLayer.h"
#include "tests/support/drive/SimulatedDrive.h"
#include "tests/support/drive/library/DriveRegistry.h"

#include <windows.h>
#include <gmock/gmock.h>

#include <cstring>

// A host that knows the DLL only by export names, table positions and offsets.

namespace support {
namespace {

using testing::ElementsAre;

constexpr std::uint32_t kBlockDevice = 0x435F8C80;
constexpr std::uint32_t kReader = 0x435F8C81;
constexpr std::uint32_t kRecorder = 0x435F8C82;
constexpr std::uint32_t kHardwareList = 0x435F8C83;

/// A byte argument with rubbish in the rest of its stack slot.
std::uint32_t dirty(std::uint8_t byte)
{
    return 0xABCDEF00 | byte;
}

/// A record of the host's, all zero, which ends where a page begins that can be neither read nor written.
class Record
{
public:
    explicit Record(std::size_t size) : bytes(pages + kCapacity - size)
    {
        VirtualAlloc(pages, kCapacity, MEM_COMMIT, PAGE_READWRITE);
    }

    ~Record() { VirtualFree(pages, 0, MEM_RELEASE); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    std::uint8_t* data() { return bytes; }
    std::uint8_t operator[](std::size_t at) const { return bytes[at]; }
    Bytes part(std::size_t at, std::size_t size) const { return {&bytes[at], &bytes[at + size]}; }
    std::string text(std::size_t at) const { return reinterpret_cast<const char*>(&bytes[at]); }
    void set(std::size_t at, Word word) { std::memcpy(&bytes[at], &word.value, sizeof word.value); }

    template <class Type = std::int32_t>
    Type get(std::size_t at) const
    {
        Type value;
        std::memcpy(&value, &bytes[at], sizeof value);
        return value;
    }

private:
    static constexpr std::size_t kCapacity = 0x10000;

    std::uint8_t* pages = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 2 * kCapacity, MEM_RESERVE, PAGE_NOACCESS));
    std::uint8_t* bytes;
};

void* query(void* object, std::uint32_t first)
{
    const GUID id{first, 0x9A8C, 0x11D2, {0xB3, 0x2C, 0x00, 0x60, 0x97, 0xAD, 0x0D, 0x54}};
    void* found = &found;
    const std::uint32_t result = callMethod(object, 0, {&id, &found});
    EXPECT_EQ(result, found ? 0 : 0x80004002);
    return found;
}

class ReaderDll : public testing::Test
{
protected:
    ReaderDll() { bus.attach(unit, {0, 3}, 'E'); }
    ~ReaderDll() override { unload(); }

    template <class Function>
    Function exported(const char* name) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    }

    int init(std::uint32_t selector = 0, std::uint32_t size = 48)
    {
        Record record(size);
        record.set(0, size);
        record.set(4, 7);
        record.set(8, selector);
        const int result = exported<int(__attribute__((regparm(1)))*)(void*)>("DscDriverInit")(record.data());
        changers = record.get<void*>(12);
        devices = record.get<void*>(16);
        device = result == 0 ? query(callForInterface(devices, 7, {0}), kReader) : nullptr;
        return result;
    }

    void unload()
    {
        if (dll)
            FreeLibrary(std::exchange(dll, nullptr));
    }

    std::uint32_t call(int position, const std::vector<Word>& arguments = {})
    {
        return callMethod(device, position, arguments);
    }

    bool succeeds(int position, const std::vector<Word>& arguments = {})
    {
        return (call(position, arguments) & 0xFF) != 0;
    }

    /// Session, kind, start and length of every track.
    std::vector<std::array<int, 4>> readTracks(Record& layout)
    {
        EXPECT_EQ(call(25, {layout.data(), 0x04}), 0U);
        std::vector<std::array<int, 4>> tracks;
        for (int number = 1; number <= layout[0]; ++number) {
            Record entry(42);
            EXPECT_EQ(call(24, {dirty(number), entry.data(), 0}), 0U);
            tracks.push_back({entry[1], entry[3], entry.get(5), entry.get(9)});
        }
        return tracks;
    }

    Bytes readSectors(int lba, int count, std::uint8_t mode, std::size_t size, std::uint32_t result = 0)
    {
        Record routine(8);
        Record sectors(count * size);
        EXPECT_TRUE(succeeds(29, {0, dirty(mode)}));
        call(30, {routine.data()});
        EXPECT_EQ(callStdcall(routine.get<void*>(0), {routine.get<void*>(4), lba, count, dirty(mode), sectors.data()}),
                  result);
        return sectors.part(0, count * size);
    }

    CleanDriveRegistry registry;
    SimulatedDrive unit{DriveModel{.hasBlockDescriptor = true}, audioDisc()};
    AspiBus bus;
    HMODULE dll = LoadLibraryA(DIST_DIR "/tesselhw.dll");
    void* changers = nullptr;
    void* devices = nullptr;
    void* device = nullptr;
};

TEST_F(ReaderDll, FindsNoLayerInWinesOwnWhichHasNoAdapters)
{
    EXPECT_EQ(init(), 2);
    EXPECT_NE(GetModuleHandleA("WNASPI32.DLL"), nullptr);
    unload();
    EXPECT_EQ(GetModuleHandleA("WNASPI32.DLL"), nullptr);
    EXPECT_EQ(GetModuleHandleA("tesselhw.dll"), nullptr);
}

TEST_F(ReaderDll, FallsBackFromTheMissingAsapiLayerUnlessForbidden)
{
    const AspiLayer layer(bus);
    EXPECT_EQ(init(0x1001), 2);
    EXPECT_EQ(init(2), 2);
    ASSERT_EQ(init(1), 0);
    EXPECT_TRUE(succeeds(6, {1}));
    EXPECT_THAT(bus.asapiRequests(), testing::IsEmpty());
}

TEST_F(ReaderDll, FallsBackToTheAsapiLayerAndSendsItItsOwnRequests)
{
    const AspiLayer layer(bus, AspiLayer::kAsapi);
    EXPECT_EQ(init(0x1000), 2);
    ASSERT_EQ(init(0), 0);
    EXPECT_TRUE(succeeds(6, {dirty(1)}));
    EXPECT_TRUE(succeeds(6, {2}));

    std::vector<Bytes> heads;
    for (const auto& request : bus.asapiRequests()) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&request);
        heads.push_back({bytes[0], bytes[2], bytes[3], bytes[8], bytes[9]});
    }
    EXPECT_THAT(heads, ElementsAre(fromHex("09 00 40 03 00"), fromHex("08 00 40 03 00")));
}

TEST_F(ReaderDll, HandsOutListsAndADeviceWithTheirInterfaces)
{
    const AspiLayer layer(bus);
    ASSERT_EQ(init(0, 20), 0) << "the shortest record will do";
    EXPECT_EQ(callMethod(devices, 8), 1U);
    EXPECT_EQ(callMethod(changers, 8), 0U);
    EXPECT_EQ(query(devices, kHardwareList), devices);
    EXPECT_EQ(query(device, kBlockDevice), device);
    EXPECT_EQ(query(device, kRecorder), nullptr);
    EXPECT_EQ(callMethod(device, 1) - 1, callMethod(device, 2));

    EXPECT_EQ(callForInterface(devices, 7, {1}, this), nullptr);
    EXPECT_EQ(callForInterface(devices, 9, {}, this), this);
    EXPECT_EQ(callForInterface(changers, 9, {}, this), nullptr);

    std::uint32_t typeCount = 1;
    EXPECT_EQ(callMethod(devices, 3, {&typeCount}), 0U);
    EXPECT_EQ(typeCount, 0U);
    for (const auto& [position, argumentCount] : {std::pair{4, 3}, {5, 5}, {6, 8}})
        EXPECT_EQ(callMethod(devices, position, std::vector<Word>(argumentCount, 0)), 0x80004001);

    const auto* record = reinterpret_cast<const char*>(call(3));
    EXPECT_EQ(std::string(record, 9), std::string("\0\3\0\0\0\0\0E\1", 9));
    EXPECT_STREQ(record + 9, "EXAMPLE_DVD-ROM_R100____1.00_0_3_0");
    EXPECT_STREQ(record + 49, "EXAMPLE_DVD-ROM_R100");
    EXPECT_STREQ(record + 89, "Example DVD-ROM R100 (E:)");
    EXPECT_EQ(record[150], 5);
    EXPECT_STREQ(record + 152, "EXAMPLE DVD-ROM R100    1.00");
}

TEST_F(ReaderDll, HasEveryCommandAtItsPosition)
{
    const AspiLayer layer(bus);
    storeInDatabase(R"(Reader\EXAMPLE_DVD-ROM)");
    unit.medium().cdText = Bytes(18, 0x80);
    ASSERT_EQ(init(), 0);
    call(33, {dirty(1)});

    Record buffer(804);
    Bytes short6 = fromHex("00000008 0000000000000800");
    Bytes long10 = fromHex("0000000000000008 0000000000000800");
    constexpr int kTrue = -1;
    struct Case
    {
        int position;
        std::vector<Word> arguments;
        int result;
        const char* firstCommand;
    };
    for (const Case& method : std::vector<Case>{
             {4, {}, kTrue, "1E0000000100"},
             {5, {}, kTrue, "1E0000000000"},
             {7, {99}, kTrue, ""},
             {8, {}, kTrue, "000000000000"},
             {9, {}, 0, "010000000000"},
             {10, {short6.data(), dirty(12)}, kTrue, "151000000C00"},
             {11, {buffer.data(), dirty(20), dirty(1)}, kTrue, "1A0001001400"},
             {12, {long10.data(), dirty(16)}, kTrue, "55100000000000001000"},
             {13, {buffer.data(), dirty(42), dirty(0x2A)}, kTrue, "5A002A00000000002A00"},
             {19, {buffer.data()}, kTrue, "42004002000000003000"},
             {20, {dirty(1), buffer.data()}, kTrue, "42004003000001003000"},
             {26, {buffer.data()}, kTrue, "43000000000000032400"},
             {28, {22, buffer.data()}, kTrue, "43000500000000001600"},
             {31, {}, 40, "5A002A00000000002600"},
             {32, {dirty(4)}, kTrue, "BB0002C2FFFF000000000000"},
             {34, {dirty(3)}, kTrue, "5A004100000000001800"},
             {35, {}, 5, "5A008100000000001800"},
             {37, {1, 2}, 22, ""},
             {38, {1, 2}, 22, ""},
             {39, {750}, kTrue, "2B00000002EE00000000"},
             {40, {buffer.data()}, kTrue, "43000000000000032400"},
             {41, {buffer.data()}, 1, "42024001000000001000"},
             {43, {75, 0xABCD0100}, kTrue, "45000000004B00010000"},
             {45, {2}, kTrue, "4B000000000000000000"},
             {45, {1}, kTrue, "4B000000000000000100"},
             {44, {75, 300}, kTrue, "A5000000004B0000012C0000"},
             {46, {76, 301}, kTrue, "A5000000004C0000012D0000"},
             {14, {}, kTrue, "1B0000000200"},
             {16, {}, kTrue, "1B0000000300"},
         }) {
        SCOPED_TRACE(method.position);
        unit.clearLog();
        if (method.result == kTrue)
            EXPECT_TRUE(succeeds(method.position, method.arguments));
        else
            EXPECT_EQ(static_cast<int>(call(method.position, method.arguments)), method.result);
        EXPECT_EQ(unit.log().empty() ? Bytes() : unit.log().front().cdb, fromHex(method.firstCommand));
    }
    EXPECT_FALSE(succeeds(36)) << "this drive takes a block length";
}

TEST_F(ReaderDll, TellsWhyACommandFailed)
{
    const AspiLayer layer(bus);
    bus.completeLater();
    ASSERT_EQ(init(), 0);
    Record header(8);
    ASSERT_FALSE(succeeds(42, {750, header.data()})) << "audio has no header";

    Record sense(16);
    Record text(124);
    EXPECT_EQ(call(15, {sense.data()}), 0U);
    text.set(4, 1000);
    text.set(8, sense.data());
    EXPECT_EQ(call(17, {text.data()}), 0U);
    EXPECT_EQ(std::tuple(text[12], text.text(13), text.text(43)),
              std::tuple(1, "ILLEGAL REQUEST", "ILLEGAL MODE FOR THIS TRACK"));

    Record last(88);
    last.set(4, 1001);
    EXPECT_EQ(call(17, {last.data()}), 0U);
    EXPECT_EQ(last.part(8, 16), fromHex("02040048 00000000 03000000 08000000"));
    EXPECT_EQ(last.part(8 + 20, 2), fromHex("0E0A"));
    EXPECT_EQ(last.part(8 + 48, 16), fromHex("4400000002EE00000800 000000000000"));
    last.set(4, 1002);
    EXPECT_EQ(call(17, {last.data()}), 22U);
}

TEST_F(ReaderDll, ReadsAnAudioAMixedAndATwoSessionDisc)
{
    using Track = std::array<int, 4>;
    const AspiLayer layer(bus);
    bus.completeLater();
    ASSERT_EQ(init(), 0);
    Record layout(86);

    EXPECT_THAT(readTracks(layout), ElementsAre(Track{1, 1, 0, 750}, Track{1, 1, 750, 450}, Track{1, 1, 1200, 525}));
    EXPECT_EQ(std::tuple(layout[5], layout.get(6), layout.text(26), layout[48]),
              std::tuple(8, 1725, "0123456789012", 1));
    Bytes audio = pressedData(750, 2352);
    append(audio, pressedData(751, 2352));
    EXPECT_TRUE(readSectors(750, 2, 17, 2352) == audio);

    unit.insert(mixedDisc());
    EXPECT_THAT(readTracks(layout), ElementsAre(Track{1, 2, 0, 750}, Track{1, 1, 750, 600}, Track{1, 1, 1350, 375}));
    EXPECT_TRUE(readSectors(16, 1, 0, 2048) == pressedData(16, 2048));
    EXPECT_EQ(sectorFault(scrambled(readSectors(17, 1, 23, 2448)), 17), "");

    unit.insert(twoSessionDisc());
    EXPECT_THAT(readTracks(layout), ElementsAre(Track{1, 1, 0, 750}, Track{1, 1, 750, 600}, Track{2, 6, 12600, 600}));
    EXPECT_TRUE(readSectors(12616, 1, 4, 2048) == pressedData(12616, 2048));

    Record caps(57);
    call(18, {caps.data()});
    EXPECT_EQ(std::tuple(caps.get(4), caps[12], caps.get(16), caps[21], caps[32], caps[41], caps.get(53)),
              std::tuple(0x80808B, 1, 0x3EFFFFF, 0, 0, 0, 0x80));
}

TEST_F(ReaderDll, ReadsADvdOnlyInTheModesOfItsBlocks)
{
    const AspiLayer layer(bus);
    unit.insert(pressedDvd());
    ASSERT_EQ(init(), 0);
    Record layout(86);
    readTracks(layout);

    Bytes pressed = pressedData(16, 2048);
    append(pressed, pressedData(17, 2048));
    EXPECT_TRUE(readSectors(16, 2, 4, 2048) == pressed);
    EXPECT_TRUE(readSectors(16, 2, 16, 2352, 24) == Bytes(2 * 2352));
    EXPECT_TRUE(readSectors(16, 1, 23, 2448, 24) == Bytes(2448));
}

TEST_F(ReaderDll, FindsGapsAndServesReaderRequests)
{
    const AspiLayer layer(bus);
    ASSERT_EQ(init(), 0);
    Record layout(86);
    Record entry(42);
    readTracks(layout);
    unit.medium().unreadable = {1198, 1199, 1724};

    EXPECT_EQ(call(21, {2}), 0U);
    EXPECT_EQ(call(22, {2, 2}), 0U);
    EXPECT_EQ(call(23, {layout.data(), 0}), 0U);
    layout.set(10, -1);
    call(27, {layout.data()});
    call(24, {3, entry.data(), 0});
    EXPECT_EQ(call(24, {0, entry.data(), 0}), 0U) << "there is no track 0, so the entry is to stay";
    EXPECT_THAT((std::array{layout.get(10), entry.get(5), entry.get(9), entry.get(13), entry.get(17)}),
                ElementsAre(0, 1198, 522, 2, 3));

    Record sector(2352);
    Record status(41);
    Record request(41);
    request.set(8, entry.data());
    request.set(12, 1);
    request.set(13, 17);
    request.set(17, 2352);
    request.set(21, 1);
    request.set(25, 5);
    request.set(29, sector.data());
    request.set(37, status.data());
    for (const int code : {12, 13}) {
        request.set(4, code);
        EXPECT_EQ(call(47, {request.data()}), 0U);
    }
    EXPECT_TRUE(sector.part(0, 2352) == pressedData(1205, 2352));

    status.set(0, 2);
    request.set(4, 16);
    request.set(13, 16);
    EXPECT_EQ(call(47, {request.data()}), 0U);
    EXPECT_EQ(sectorFault(sector.part(0, 2352), 5), "");
}

TEST_F(ReaderDll, LeaksNoHandleOverRepeatedStarts)
{
    // Windows hands out the lowest free handle, so a leak shows in the value of the next one.
    const auto nextHandle = [] {
        const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        CloseHandle(event);
        return event;
    };
    const auto startAndFinish = [&] {
        Record layout(86);
        ASSERT_EQ(init(), 0);
        EXPECT_EQ(readTracks(layout).size(), 3U);
        EXPECT_EQ(exported<int (*)()>("DscDriverDone")(), 0);
    };

    const AspiLayer layer(bus);
    startAndFinish();
    const HANDLE before = nextHandle();
    for (int round = 0; round < 5; ++round)
        startAndFinish();
    EXPECT_EQ(nextHandle(), before);
}

TEST_F(ReaderDll, CarriesTheSenseTextsAsThreeResources)
{
    for (const auto& [id, lines] : {std::pair{1000, 102}, {1001, 94}, {1002, 46}}) {
        const HRSRC resource = FindResourceA(dll, MAKEINTRESOURCEA(id), "TEXT");
        ASSERT_NE(resource, nullptr);
        const std::string_view text(static_cast<const char*>(LockResource(LoadResource(dll, resource))),
                                    SizeofResource(dll, resource));
        EXPECT_EQ(std::ranges::count(text, '\r'), lines);
        EXPECT_EQ(std::ranges::count(text, '\n'), lines);
    }
}

} // namespace
} // namespace support
