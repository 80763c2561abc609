#include "drive/scsi/FixedText.h"
#include "tests/drive/device/ReaderRig.h"

namespace drive {
namespace {

using namespace support;

TEST(DeviceRecord, NamesTheDriveInEveryForm)
{
    ScriptedTarget target("ACME CO", " CD ROM X4", "2.1", 4);
    AspiBus bus;
    bus.attach(target, {129, 5}, 'C');
    const AspiLayer layer(bus);
    LoadAspiLayer(0);

    const TBlockDevice device(IdentifyDrive({129, 5, 0}).value());
    const TDeviceRecord& record = device.Record();
    EXPECT_EQ(TextOf(record.Id), "ACME_CO__CD_ROM_X4______2.1__129_5_0");
    EXPECT_EQ(TextOf(record.VendorProduct), "ACME_CO__CD_ROM_X4");
    EXPECT_EQ(TextOf(record.DisplayName), "Acme co CD ROM X4 (C:)");
    EXPECT_EQ(TextOf(record.Product), " CD ROM X4      ");
    EXPECT_EQ(record.DeviceType, 4);
    EXPECT_EQ(device.GetDatabaseKey(), databasePath(R"(Reader\ACME_CO__CD_ROM_X4\2.1 )"));

    bus.attach(target, {129, 6}, 'B');
    EXPECT_EQ(TextOf(DescribeDrive(IdentifyDrive({129, 6, 0}).value()).DisplayName), "Acme co CD ROM X4");
    UnloadAspiLayer();
}

TEST(DeviceRecord, KeepsABackslashThatTheDatabaseKeyLoses)
{
    ScriptedReader reader("A\\B", "C\\", "\\..\\");
    EXPECT_EQ(TextOf(reader->Record().VendorProduct), "A\\B_____C\\");
    EXPECT_EQ(reader->GetDatabaseKey(), databasePath(R"(Reader\A_B_____C_\_.._)"));
}

TEST(SingleCommands, AreSentAsTheStandardsLayThemOut)
{
    ScriptedReader reader;
    reader.configure({});
    Bytes buffer(kTocSize);
    const auto first = [&](std::size_t size) { return std::span(buffer).first(size); };
    TUpc upc;
    TIsrc isrc;

    struct Case
    {
        std::function<void()> call;
        const char* command;
    };
    for (const auto& [call, command] : std::initializer_list<Case>{
             {[&] { reader->Rezero(); }, "010000000000"},
             {[&] { reader->Eject(); }, "1B0000000200"},
             {[&] { reader->Load(); }, "1B0000000300"},
             {[&] { reader->Lock(); }, "1E0000000100"},
             {[&] { reader->Unlock(); }, "1E0000000000"},
             {[&] { reader->ModeSelect6(first(2)); }, "151000000200 > 0000"},
             {[&] { reader->ModeSelect10(first(2)); }, "55100000000000000200 > 0000"},
             {[&] { reader->ModeSense6(first(255), 0xBF); }, "1A00BF00FF00 < 255"},
             {[&] { reader->ModeSense10(first(20), 0x41); }, "5A004100000000001400 < 20"},
             {[&] { reader->SynchronizeCache(); }, "35020000000000000000"},
             {[&] { reader->SynchronizeCache12(); }, "350200000000000000000000"},
             {[&] {
                  reader->SendVendorE9(true, {2, 3, 4, 5, 6, 7, 8}, {});
              },
              "E91002030405060708000000"},
             {[&] { reader->SendVendorE9(false, {2}, first(258)); }, "E90002000000000000010200 < 258"},
             {[&] { reader->ReadTOC(first(kTocSize).first<kTocSize>()); }, "43000000000000032400 < 804"},
             {[&] { reader->ReadCDTextTOC(first(400)); }, "43000500000000019000 < 400"},
             {[&] { reader->ReadATIP(); }, "43000400000000001C00 < 28"},
             {[&] { reader->ReadUPC(upc); }, "42004002000000003000 < 48"},
             {[&] { reader->ReadISRC(12, isrc); }, "4200400300000C003000 < 48"},
             {[&] { reader->ReadCapacity(); }, "25000000000000000000 < 8"},
             {[&] { reader->Seek(-2); }, "2B00FFFFFFFE00000000"},
             {[&] { reader->ReadHeader(0x10203, first(8).first<8>()); }, "44000001020300000800 < 8"},
             {[&] { reader->PlayAudio(75, 0x1234); }, "45000000004B00123400"},
             {[&] { reader->PlayAudioMSF(75, 0x12345); }, "A5000000004B000123450000"},
             {[&] { reader->PauseResume(true); }, "4B000000000000000100"},
             {[&] { reader->ReadFormatCapacities(); }, "23000000000000008000 < 128"},
             {[&] { reader->ReadDiscInformation(); }, "51000000000000002200 < 34"},
             {[&] { reader->ReadTrackInformation(0x1FF); }, "5201000001FF00001C00 < 28"},
             {[&] { reader->GetConfiguration(300); }, "46000000000000012C00 < 300"},
             {[&] { reader->SetStreaming(1, 2, 3, 4); },
              "B60000000000000000001C00 > 00000000000000010000000200000003000003E800000004000003E8"},
         }) {
        call();
        EXPECT_EQ(reader.sent(), Commands{command});
    }
}

TEST(SingleCommands, FallBackOrRepeatOnlyAfterAFailure)
{
    ScriptedReader reader;
    reader.target.fail(op::kPreventAllowRemoval, sense::kMediumMayHaveChanged, 3);
    EXPECT_FALSE(reader->Lock());
    EXPECT_EQ(reader->LastSense(), (drive::Sense{SenseKey::UnitAttention, 0x28, 0}));
    EXPECT_TRUE(reader->Unlock());
    EXPECT_EQ(reader.sent().size(), 4U);

    reader.target.fail(op::kPlayAudio12, sense::kInvalidOpcode);
    EXPECT_TRUE(reader->PlayAudioMSF(0, 75));
    EXPECT_EQ(reader.sent().back(), "47000000020000030000");

    Bytes text(100);
    EXPECT_FALSE(reader->ReadCDTextTOC(text));
    EXPECT_EQ(reader.sent(), Commands{});
}

TEST(SingleCommands, GiveThePositionAsAddressesAndCodesOnlyWhenValid)
{
    ScriptedReader reader;
    reader.target.reply(fromHex("42 02 40 01"), fromHex("0011000C 01100201 00010205 00000005"));
    Bytes position(kPositionSize);
    ASSERT_TRUE(reader->ReadPosition(std::span(position).first<kPositionSize>()));
    EXPECT_EQ(position, fromHex("0011000C 01100201 00001199 FFFFFF6F"));

    reader.target.replyInTurn(
        fromHex("42 00 40 03"),
        {fromHex("00000014 03000000 00 41"), fromHex("00000014 02000000 80 41"), fromHex("00000014 03000000 80 41")});
    TIsrc isrc{};
    EXPECT_FALSE(reader->ReadISRC(1, isrc));
    EXPECT_FALSE(reader->ReadISRC(1, isrc));
    EXPECT_EQ(TextOf(isrc), "");
    EXPECT_TRUE(reader->ReadISRC(1, isrc));
    EXPECT_EQ(TextOf(isrc), "A");
}

TEST(FormatCapacities, AreSearchedNoFurtherThanTheSeventh)
{
    Reply reply(128);
    reply.U8(3, 80);
    for (int type = 1; type <= 9; ++type)
        reply.Be32(4 + 8 * type, 1000 * type).U8(8 + 8 * type, type << 2);
    EXPECT_EQ(FindFormatCapacity(reply, 1), 1000);
    EXPECT_EQ(FindFormatCapacity(reply, 7), 7000);
    EXPECT_EQ(FindFormatCapacity(reply, 8), 0);
}

} // namespace
} // namespace drive
