#include "tests/drive/writers/VendorWriter/Makers.h"
#include "tests/support/drive/library/RecorderRig.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using namespace support;

/// One drive of every maker on two adapters, each with its entry in the registry.
class VendorDll : public testing::Test
{
protected:
    VendorDll()
    {
        for (const Maker maker : kMakers)
            add({{"Driver", std::uint32_t{maker}}});
        add({{"Driver", std::uint32_t{kJvc}}, {"DriveType", 1U}});
        bus.completeLater();
        EXPECT_EQ(library.start(), InitResult::Done);
    }

    void add(const RegistryValues& values)
    {
        const auto index = static_cast<std::uint8_t>(drives.size());
        const std::string product = "Recorder" + std::to_string(index);
        storeInDatabase(R"(Writer\VINTAGE_)" + product, values);
        drives.push_back(std::make_unique<ScriptedTarget>("VINTAGE", product));
        bus.attach(*drives.back(), {static_cast<std::uint8_t>(index / 5), static_cast<std::uint8_t>(index % 5)});
    }

    CleanDriveRegistry registry;
    std::vector<std::unique_ptr<ScriptedTarget>> drives;
    AspiBus bus;
    AspiLayer layer{bus};
    DriveLibrary library;
};

TEST_F(VendorDll, SelectsEachDriverByItsNumberInTheRegistry)
{
    std::vector<std::string> names;
    for (int index = 0; index < library.devices()->GetCount(); ++index) {
        TDriverCaps caps{};
        ASSERT_EQ(library.device<ICDRDevice>(index)->GetDriverInfo(&caps), Result::Done);
        EXPECT_EQ(caps.StructSize, 370U);
        names.emplace_back(caps.DriverName.data(), caps.DriverNameLength);
    }
    EXPECT_THAT(names, testing::ElementsAre("Yamaha-Driver", "Philips-Driver", "Matsushita-Driver", "JVC20xx-Driver",
                                            "Mitsumi-Driver", "Corvane-Driver", "Ricoh - Driver", "Pioneer-Driver",
                                            "Teac-Driver"));
}

TEST_F(VendorDll, EachDriverTakesATrackThroughItsRoutineReferences)
{
    const CueSheet sheet({.tracks = {{.mode = TSectorMode::Mode1, .length = 3}}});
    Bytes track;
    for (int lba = 0; lba < 3; ++lba)
        append(track, hostSector(sheet.record.Tracks[0], lba));

    for (int index = 0; index < std::ssize(drives); ++index) {
        EXPECT_EQ(burn(*library.device<ICDRDevice>(index), sheet, WriteMode::TrackAtOnce, {.isTest = true}),
                  std::nullopt);
        EXPECT_THAT(drives[index]->log(), testing::Contains(testing::Field(&LoggedCommand::data, track))) << index;
    }
}

} // namespace
} // namespace drive
