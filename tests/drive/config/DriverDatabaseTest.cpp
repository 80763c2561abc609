#include "drive/config/DriverDatabase.h"

#include "drive/config/ExcludedAdapters.h"
#include "tests/support/drive/library/DriveRegistry.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using namespace support;

constexpr const char* kName = "EXAMPLE_CD-ROM_X1000____1.05";

class DriverDatabase : public testing::Test
{
protected:
    std::string servingKey(TDriverInfoList::NameFilter findings = nullptr)
    {
        const auto entry = writers.FindDriver(kName, findings);
        return entry ? entry->KeyPath().substr(databasePath("Writer\\").size()) : "none";
    }

    CleanDriveRegistry registry;
    TDriverInfoList writers{kWriterDatabasePath};
};

TEST_F(DriverDatabase, ServesADriveByTheLongestKeyThatBeginsItsName)
{
    struct Step
    {
        const char* added;
        const char* serving;
    };
    for (const auto& [added, serving] : std::initializer_list<Step>{
             {"EXAMPLE_CD-R", "none"},
             {"EXAMPLE_CD-ROM_X1000____1.05x", "none"},
             {"EXAMPLE_CD-RO", "EXAMPLE_CD-RO"},
             {"example_cd-rom_x1000____", "example_cd-rom_x1000____"},
             {"EXAMPLE_CD-ROM_X1000", "example_cd-rom_x1000____"},
             {"EXAMPLE_CD-ROM_X1000____1.06", "example_cd-rom_x1000____"},
             {kName, kName},
         }) {
        storeInDatabase(std::string("Writer\\") + added);
        EXPECT_EQ(servingKey(), serving) << added;
    }
}

TEST_F(DriverDatabase, TakesAValueFromTheHighestRevisionThatIsNotAboveTheDrives)
{
    const std::string model = R"(Writer\EXAMPLE_CD-ROM_X1000____)";
    storeInDatabase(model, {{"A", 1U}, {"B", 1U}, {"C", 1U}});
    storeInDatabase(model + R"(\1.00)", {{"A", 100U}, {"B", 100U}});
    storeInDatabase(model + R"(\1.02)", {{"A", 102U}});
    storeInDatabase(model + R"(\2.00)", {{"A", 200U}, {"B", 200U}, {"C", 200U}, {"D", 200U}});

    const TDriverInfo entry = writers.FindDriver(kName).value();
    EXPECT_EQ(entry.ReadInteger("A", -1), 102);
    EXPECT_EQ(entry.ReadInteger("B", -1), 100);
    EXPECT_EQ(entry.ReadInteger("C", -1), 1);
    EXPECT_EQ(entry.ReadInteger("D", -1), -1);

    storeInDatabase(model + R"(\1.05)", {{"A", 0U}, {"B", "100"}});
    EXPECT_FALSE(entry.ReadBool("A", true));
    EXPECT_THROW(entry.ReadInteger("B", -1), std::runtime_error);
}

TEST_F(DriverDatabase, PassesOverAnEntryThatHoldsNothingButFindings)
{
    constexpr TDriverInfoList::NameFilter onlyA = [](std::string_view name) { return name == "A"; };
    const std::string model = R"(Writer\EXAMPLE_CD-ROM_X1000)";
    storeInDatabase(R"(Writer\EXAMPLE_CD-ROM)");
    storeInDatabase(R"(Writer\EXAMPLE_CD-ROM_X10)", {{"A", 1U}}); // a value of its own, though a finding's name
    storeInDatabase(model + R"(\1.00)", {{"A", 1U}});
    EXPECT_TRUE(writers.HoldsOnlyFindings("example_cd-rom_x1000", onlyA));
    EXPECT_FALSE(writers.HoldsOnlyFindings("EXAMPLE_CD-ROM_X2000", onlyA));
    EXPECT_EQ(servingKey(), "EXAMPLE_CD-ROM_X1000");
    EXPECT_EQ(servingKey(onlyA), "EXAMPLE_CD-ROM_X10");

    // A value of another name anywhere in it, or no value at all, and it serves the drive.
    for (const std::string& other : {model, model + R"(\2.00)"}) {
        const CleanDriveRegistry clean;
        storeInDatabase(model + R"(\1.00)", {{"A", 1U}});
        storeInDatabase(other, {{"B", 1U}});
        EXPECT_FALSE(writers.HoldsOnlyFindings("EXAMPLE_CD-ROM_X1000", onlyA)) << other;
        EXPECT_EQ(servingKey(onlyA), "EXAMPLE_CD-ROM_X1000") << other;
    }
    const CleanDriveRegistry clean;
    storeInDatabase(model + R"(\1.00)");
    EXPECT_FALSE(writers.HoldsOnlyFindings("EXAMPLE_CD-ROM_X1000", onlyA));
    EXPECT_EQ(servingKey(onlyA), "EXAMPLE_CD-ROM_X1000");
}

TEST_F(DriverDatabase, LetsNoBackslashInADrivesNameReachAnotherKey)
{
    const std::string name = R"(OTHER\__________________1\00)";
    storeInDatabase(R"(Writer\OTHER\__________________)", {{"Driver", 1U}});

    writers.AddDriver(name).WriteInteger("Driver", 7);
    EXPECT_THAT(databaseKey("Writer")->subkeyNames(), testing::ElementsAre("OTHER", "OTHER___________________"));
    EXPECT_EQ(writers.FindDriver(name)->ReadInteger("Driver", -1), 7);

    writers.DeleteDriver(name);
    EXPECT_THAT(databaseKey("Writer")->subkeyNames(), testing::ElementsAre("OTHER"));
    EXPECT_TRUE(databaseKey(R"(Writer\OTHER\__________________)"));
}

TEST(ExcludedAdapters, AreSeparatedByCommasAndBlanksUnlessQuoted)
{
    const CleanDriveRegistry registry;
    storeInDatabase("",
                    {{"ExcludedAdapters", " one,two \t three , \"with blank, comma  \",\"say \"\"hi\"\"\" \"open"}});

    const ExcludedAdapters excluded;
    for (const char* listed : {"ONE", "two", "Three", "with blank, comma  ", "say \"hi\"", "open"})
        EXPECT_TRUE(excluded.Contains(listed)) << listed;
    for (const char* other : {"", "one ", "with", "with blank, comma"})
        EXPECT_FALSE(excluded.Contains(other)) << other;
}

} // namespace
} // namespace drive
