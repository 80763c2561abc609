#include "drive/config/DscSett.h"
#include "platform/system/Process.h"
#include "platform/system/native/MemoryRegistry.h"
#include "tests/support/drive/library/DriveRegistry.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using namespace support;
using sys::RegistryKey;
using sys::RegistryRoot;
using testing::ElementsAre;

constexpr bool kOrdinaryUser = false;

class Settings : public testing::Test
{
protected:
    Settings() { sys::clearRegistry(); }
    ~Settings() override { sys::clearRegistry(); }
};

TEST_F(Settings, StartWithTheTemporaryFolderAndThriceTheProgramsFolder)
{
    storeValues(RegistryRoot::LocalMachine, R"(Software\Tessel\Pyxwell)", {{"ProgPath", R"(D:\Burn\burn.exe)"}});
    sys::denyRegistryWrites(RegistryRoot::CurrentUser);

    TGlobalSettings settings(kOrdinaryUser);
    settings.Load();
    EXPECT_THAT(settings.dataPath, ElementsAre(*sys::temporaryFolder(), R"(D:\Burn)", R"(D:\Burn)", R"(D:\Burn)"));
    EXPECT_FALSE(settings.developer);
}

TEST_F(Settings, LeaveThePlayVerbAloneForAnOrdinaryUser)
{
    const auto playVerb = [] {
        return RegistryKey::open(RegistryRoot::ClassesRoot, R"(AudioCD\shell)")->readAs<std::string>("");
    };
    storeValues(RegistryRoot::ClassesRoot, R"(AudioCD\shell)", {{"", "rip"}});
    {
        const TGlobalSettings settings(kOrdinaryUser);
        EXPECT_EQ(playVerb(), "rip");
    }
    EXPECT_EQ(playVerb(), "rip");
}

TEST_F(Settings, LoadWhatIsStoredWithinItsLimits)
{
    storeSettings({{"WriteBuffers", 5U},
                   {"PlayDevice", 0xFFFFFFFFU},
                   {"Developer", "tRUE"},
                   {"ODSLog", "1"},
                   {"EjectAfterWrite", "False"},
                   {"AfterSimulation", "ASDIRECT"}});
    storeSettings({{"Item0", "first"}, {"Item2", "third"}}, "DataPath");

    TGlobalSettings settings(kOrdinaryUser);
    settings.Load();
    EXPECT_EQ(settings.writeBuffers, 20);
    EXPECT_EQ(settings.playDevice, -1);
    EXPECT_EQ(settings.writeSectorCount, 26);
    EXPECT_TRUE(settings.developer);
    EXPECT_FALSE(settings.odsLog);
    EXPECT_FALSE(settings.ejectAfterWrite);
    EXPECT_EQ(settings.afterSimulation, TAfterSimulation::asDirect);
    EXPECT_THAT(settings.dataPath, ElementsAre("first"));
}

struct EveryKind : TAppSettings
{
    static constexpr std::array kColours{"red", "green", "blue"};

    EveryKind() : TAppSettings("Kinds")
    {
        PublishInteger("Number", number, 7);
        PublishBool("Switch", on, false);
        PublishSet("Colours", colours, kColours);
        PublishFloat("Ratio", ratio);
        PublishText("Title", title);
        PublishList("Lines", lines);
    }

    std::int32_t number = 7;
    bool on = false;
    std::uint32_t colours = 0;
    double ratio = 0;
    std::string title;
    std::vector<std::string> lines;
};

TEST_F(Settings, AreSavedInTheFormOfTheirTypeAndNotWhileAtTheirDefault)
{
    storeValues(RegistryRoot::CurrentUser, "Kinds", {{"Number", 3U}});
    storeValues(RegistryRoot::CurrentUser, R"(Kinds\Lines)", {{"Item1", "stale"}});
    EveryKind saved;
    saved.on = true;
    saved.colours = 0b101;
    saved.ratio = 1.5;
    saved.title = "text";
    saved.lines = {"only"};
    saved.Save();

    const RegistryKey key = RegistryKey::open(RegistryRoot::CurrentUser, "Kinds").value();
    EXPECT_EQ(key.read("Number"), std::nullopt);
    EXPECT_EQ(key.readAs<std::string>("Switch"), "True");
    EXPECT_EQ(key.readAs<std::string>("Colours"), "red,blue");
    EXPECT_THAT(*key.readAs<std::vector<std::uint8_t>>("Ratio"), ElementsAre(0, 0, 0, 0, 0, 0, 0xF8, 0x3F));

    storeValues(RegistryRoot::CurrentUser, "Kinds", {{"Colours", " GREEN , pink,red,,blue"}});
    EveryKind loaded;
    loaded.Load();
    EXPECT_EQ(loaded.colours, 0b011U);
    EXPECT_EQ(std::tie(loaded.on, loaded.ratio, loaded.title, loaded.lines),
              std::tie(saved.on, saved.ratio, saved.title, saved.lines));
}

} // namespace
} // namespace drive
