#include "platform/system/Clock.h"
#include "tests/drive/device/recorder/BareRecorder.h"
#include "tests/support/drive/library/RecorderRig.h"

namespace {

using namespace drive;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(RecorderBase, ServesNothingThatIsADriversToServe)
{
    ScriptedRecorder rig;
    TDriverCaps caps{};
    TDeviceRequest request{.Code = RequestCode{2001}};
    EXPECT_THAT((std::array{rig->GetDriverInfo(caps), rig->RepairTrack(1), rig->CloseTrack(1), rig->Fixate(0, false),
                            rig->Erase(0), rig->WriterRequest(request)}),
                testing::Each(Result::NotPossible));

    for (std::uint8_t mode = 0; mode <= 6; ++mode) {
        SRB_ExecSCSICmd srb{};
        EXPECT_EQ(rig->SetWriteMode(1, 0, WriteMode{mode}), Result::Done);
        EXPECT_EQ(rig->GetModeProc()(WriteStep::Begin, nullptr), Result::NotPossible);
        EXPECT_EQ(rig->GetModeWriter()(0, {}, nullptr, 0, nullptr, &srb, 0, 0, 0), Result::NotPossible);
        EXPECT_EQ(rig->GetSectorBuilder()(0, {}, nullptr, 0, 0, nullptr, 0), Result::NotPossible);
    }
    EXPECT_THAT(rig.sent(), IsEmpty());
}

TEST(WriteRoutines, EachHasItsOwnCommandAndAllButOneRetry)
{
    const std::tuple<TCDRDevice::TWriteRoutine, const char*, std::size_t, std::size_t> cases[] = {
        {&TCDRDevice::WriteNextSectors, "2A 00 00 00 00 00 00 00 0A 00", 23320, 3},
        {&TCDRDevice::WriteSectorsAt, "2A 00 FF FF FF 6A 00 00 0A 00", 23320, 3},
        {&TCDRDevice::WriteSectorsControl, "2A 00 FF FF FF 6A 00 00 0A 80", 23360, 1},
        {&TCDRDevice::WriteStreamE1, "E1 00 00 00 00 00 00 00 5B 18 00 00", 23320, 3},
    };
    const Bytes buffer(23360);
    for (const auto& [routine, cdb, length, attempts] : cases) {
        ScriptedRecorder rig;
        EXPECT_TRUE((*rig.*routine)({-150, 2332, 10, buffer}));
        EXPECT_EQ(toHex(rig.target.log().at(0).cdb), cdb);
        EXPECT_EQ(rig.target.log().at(0).length, length);

        rig.target.clearLog();
        rig.target.fail(fromHex(cdb)[0], sense::kWriteError);
        rig->retriesLeft = 2;
        EXPECT_FALSE((*rig.*routine)({-150, 2332, 10, buffer}));
        EXPECT_EQ(rig.target.log().size(), attempts);
    }
}

class PacketCache : public testing::Test
{
protected:
    PacketCache() { rig->OpenPacketCache(16); }

    Result write(int lba, std::size_t count, std::uint8_t fill)
    {
        return rig->WritePacketed(lba, Bytes(count * 2048, fill));
    }

    /// Each packet sent since the last call: its address, and a digit for what each sector is filled with.
    std::vector<std::string> packets()
    {
        std::vector<std::string> texts;
        for (const LoggedCommand& command : rig.target.log()) {
            texts.push_back(std::to_string(readField(command.cdb, 2, 4)) + ' ');
            for (std::size_t end = 2048; end <= command.data.size(); end += 2048)
                texts.back() += static_cast<char>('0' + command.data[end - 1]);
        }
        rig.target.clearLog();
        return texts;
    }

    ScriptedRecorder rig;
};

TEST_F(PacketCache, WritesAPacketWhenAnotherIsNeededAndZeroesWhatWasNotFilled)
{
    EXPECT_EQ(write(30, 5, 1), Result::Done);
    EXPECT_THAT(packets(), ElementsAre("16 0000000000000011"));
    write(64, 17, 2);
    rig->FlushPacket();
    EXPECT_THAT(packets(), ElementsAre("32 1110000000000000", "64 2222222222222222", "80 2000000000000000"));
}

TEST_F(PacketCache, WritesAFlushedPacketAgainOnlyOnceItHasChanged)
{
    write(0, 2, 1);
    rig->FlushPacket();
    rig->FlushPacket();
    write(2, 1, 2);
    rig->FlushPacket();
    write(16, 1, 3);
    EXPECT_THAT(packets(), ElementsAre("0 1100000000000000", "0 1120000000000000"));
}

TEST_F(PacketCache, KeepsAPacketThatTheDriveRefused)
{
    write(0, 1, 1);
    rig.target.fail(op::kWrite10, sense::kWriteError, 1);
    EXPECT_EQ(write(16, 1, 2), Result::DeviceError);
    EXPECT_EQ(rig->FlushPacket(), Result::Done);
    EXPECT_THAT(packets(), ElementsAre("0 1000000000000000", "0 1000000000000000"));
}

TEST_F(PacketCache, RefusesAddressesThatNoDiscHas)
{
    EXPECT_EQ(write(-1, 2, 1), Result::DeviceError);
    EXPECT_EQ(write(INT32_MAX, 2, 1), Result::DeviceError);
    rig->FlushPacket();
    EXPECT_THAT(packets(), IsEmpty());
}

TEST(WriteSpeeds, AreFoundByAskingForEachMultipleOfSingleSpeed)
{
    const auto asked = [](TMediaType type, int maximum) {
        ScriptedRecorder rig;
        rig->mediaType = type;
        Bytes page(38);
        page[8] = 0x2A;
        writeField(page, 8 + 14, 2, 1000);
        writeField(page, 8 + 18, 2, maximum);
        writeField(page, 8 + 20, 2, 700);
        rig.target.reply({op::kModeSense10}, page);
        TSpeedList list{.Valid = true, .Count = 9};
        rig->GetModePageSpeeds(list);
        EXPECT_EQ(list.Valid, maximum != 0);
        EXPECT_EQ(list.Count, maximum != 0 ? 1 : 0);

        std::vector<std::uint32_t> speeds;
        for (const LoggedCommand& command : rig.target.log(op::kSetCdSpeed))
            speeds.push_back(readField(command.cdb, 4, 2));
        return speeds;
    };
    EXPECT_THAT(asked(TMediaType::CdR, 706), ElementsAre(176, 353, 530, 707, 700));
    EXPECT_EQ(asked(TMediaType::CdR, 8467).rbegin()[1], 8495U);
    EXPECT_THAT(asked(TMediaType::DvdR, 2770), ElementsAre(1385, 2770, 700));
    EXPECT_THAT(asked(TMediaType::DvdR, 2801), ElementsAre(1367, 2735, 700));
    EXPECT_THAT(asked(TMediaType::CdR, 0), IsEmpty());
}

TEST(WriteSpeeds, AreAppliedBySetCdSpeedOrByStreaming)
{
    SimulatedRecorder cd(recorderModel(), blankMedium(Profile::CdR));
    TSpeedRequest request{.Header = {.Code = RequestCode::ApplySpeeds}, .WantedSpeed = 3000};
    EXPECT_EQ(cd->WriterRequest(request.Header), Result::Done);
    EXPECT_EQ(request.CurrentSpeed, 2822U);
    cd.target.fail(op::kSetCdSpeed, sense::kInvalidFieldInCdb);
    EXPECT_EQ(cd->WriterRequest(request.Header), Result::DeviceError);

    cd.target.insert(blankMedium(Profile::DvdR));
    cd->TestUnitReady();
    cd->DetectMediaType();
    EXPECT_EQ(cd->WriterRequest(request.Header), Result::Done);
    EXPECT_EQ(toHex(cd.target.log(op::kSetStreaming).at(0).data, 4, 24),
              "00 00 00 00 00 23 05 3F 00 00 2B 48 00 00 03 E8 00 00 0B B8 00 00 03 E8");
}

TEST(Page30, IsOnlyUsedWhenTheDriveMarksItAsPresent)
{
    ScriptedRecorder rig;
    TPage30Request request{.Header = {.Code = RequestCode::GetPage30Value}, .Value = 0xFFFFFFFF};
    rig.target.reply({op::kModeSense10}, fromHex("0016 0000 0000 0000 300E 00 00 1234"));
    rig->WriterRequest(request.Header);
    EXPECT_EQ(request.Value, 0U);
    EXPECT_FALSE(rig->HasPage30() || rig->SetPage30Switch(true));

    rig.target.reply({op::kModeSense10}, fromHex("0016 0000 0000 0000 300E 01 00 1234"));
    rig->WriterRequest(request.Header);
    EXPECT_EQ(request.Value, 0x1234U);
    rig.target.clearLog();
    EXPECT_TRUE(rig->SetPage30Switch(false) && rig->SetPage30Switch(true));
    EXPECT_THAT(rig.sent(), ElementsAre("5A003000000000002000 < 32", "5A003000000000002000 < 32",
                                        "55100000000000001800 > 0000000000000000300E0101123400000000000000000000"));
}

TEST(MinimumFirmware, IsComparedWithTheDrivesRevision)
{
    const auto check = [](const char* revision, const RegistryValues& entry) {
        ScriptedRecorder rig("VENDOR", "Product", revision);
        rig.configure(entry);
        EXPECT_EQ(rig->GetDatabaseKey(), databasePath("Entry") + '\\' + revision);
        TFirmwareRequest request{{.Code = RequestCode::CheckMinimumFirmware}, 7, {'?', '?', '?', '?'}};
        EXPECT_EQ(rig->WriterRequest(request.Header), Result::Done);
        return std::to_string(request.Sufficient) + ' ' + std::string(request.Minimum.data(), 4);
    };
    EXPECT_EQ(check("1.02", {{"MinimumFW", "1.10"}}), "0 1.10");
    EXPECT_EQ(check("1.10", {{"MinimumFW", "1.10"}}), "1 1.10");
    EXPECT_EQ(check("2.00", {{"MinimumFW", "1.10b"}}), "1 1.10");
    EXPECT_EQ(check("1.02", {{"MinimumFW", "1"}}), std::string("1 1\0\0\0", 6));
    EXPECT_EQ(check("1.02", {}), "1 ????");
}

TEST(RecorderBase, FindsWhatTheReadProbeFoundInItsOwnEntry)
{
    ScriptedRecorder rig("VENDOR", "Product", "1.00");
    storeInDatabase(R"(Reader\VENDOR__Product\1.00)", {{"ReadAudio", 8U}});
    rig.configure({{"ReadAudio", 40U}});
    EXPECT_EQ(rig->Settings().Of(SectorClass::Audio).routine, ReadRoutine::ReadSectors10);
}

TEST(BufferCapacity, IsZeroWhenTheDriveDoesNotTell)
{
    ScriptedRecorder rig;
    rig.target.reply({op::kReadBufferCapacity}, fromHex("000A0000 00200000 00001234"));
    TBufferCapacity capacity{};
    EXPECT_EQ(rig->ReadBufferCapacity(capacity), Result::Done);
    EXPECT_TRUE(capacity.Length == 0x200000 && capacity.BlankLength == 0x1234);
    EXPECT_THAT(rig.sent(), ElementsAre("5C000000000000000C00 < 12"));

    rig.target.fail(op::kReadBufferCapacity, sense::kInvalidOpcode);
    EXPECT_EQ(rig->ReadBufferCapacity(capacity), Result::DeviceError);
    EXPECT_TRUE(capacity.Length == 0 && capacity.BlankLength == 0);
}

TEST(FormatServices, StartFollowAndEstimateAFormat)
{
    const std::tuple<Profile, std::uint8_t, std::uint32_t, std::uint32_t> cases[] = {
        {Profile::CdRw, op::kBlank, 0, 4800},
        {Profile::DvdPlusRw, op::kFormatUnit, 0, 5400},
        {Profile::DvdRam, op::kFormatUnit, 30000, 5400},
    };
    for (const auto& [profile, opcode, pause, seconds] : cases) {
        SimulatedRecorder rig(recorderModel(), blankMedium(profile));
        rig->DetectMediaType();
        const std::uint32_t before = sys::tickCount();
        EXPECT_EQ(rig->FormatMedium({}), Result::Done);
        EXPECT_EQ(rig.target.opcodes().back(), opcode);
        EXPECT_EQ(sys::tickCount() - before, pause);

        TFormatProgress progress{};
        EXPECT_EQ(rig->GetFormatProgress(progress), Result::Done);
        EXPECT_TRUE(progress.Busy);
        rig.target.state().busyPollsLeft = 0;
        rig->GetFormatProgress(progress);
        EXPECT_FALSE(progress.Busy);
        EXPECT_EQ(progress.Progress, opcode == op::kBlank ? 0 : 65536);

        TFormatEstimate estimate{};
        rig->GetFormatEstimate(estimate);
        EXPECT_EQ(estimate.Seconds, seconds);

        rig->mediaType = TMediaType::DvdR;
        EXPECT_THAT(
            (std::array{rig->FormatMedium({}), rig->GetFormatProgress(progress), rig->GetFormatEstimate(estimate)}),
            testing::Each(Result::NotPossible));
    }
}

} // namespace
