#include "platform/system/Registry.h"

#include <gmock/gmock.h>

// Runs on the real registry and on the one in memory, so that the two cannot drift apart.

namespace sys {
namespace {

constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;

class Registry : public testing::Test
{
protected:
    ~Registry() override { RegistryKey::removeTree(kRoot, R"(Software\RegistryTest)"); }

    RegistryKey key = RegistryKey::create(kRoot, R"(Software\RegistryTest\Key)").value();
};

TEST_F(Registry, KeepsValuesWithTheirTypesAndIgnoresLetterCase)
{
    const std::vector<RegistryValue> values{0xFFFFFFFEU, "text", "", std::vector<std::uint8_t>{1, 0, 2, 0}};
    for (const RegistryValue& value : values) {
        ASSERT_TRUE(key.write("Name", value));
        EXPECT_EQ(RegistryKey::open(kRoot, R"(SOFTWARE\registrytest\KEY)")->read("nAME"), value);
    }
    EXPECT_EQ(key.readAs<std::uint32_t>("Name"), std::nullopt);

    EXPECT_TRUE(key.removeValue("Name"));
    EXPECT_EQ(key.read("Name"), std::nullopt);
}

TEST_F(Registry, OpeningCreatesNothingAndReadAccessWritesNothing)
{
    EXPECT_FALSE(RegistryKey::open(kRoot, R"(Software\RegistryTest\Key\Missing)"));
    EXPECT_THAT(key.subkeyNames(), testing::IsEmpty());
    EXPECT_FALSE(RegistryKey::open(kRoot, R"(Software\RegistryTest\Key)")->write("Name", 1U));
}

TEST_F(Registry, ListsTheValuesOfTheKeyAloneAsTheyWereNamed)
{
    EXPECT_THAT(key.valueNames(), testing::IsEmpty());
    key.write("Number", 1U);
    key.write("", "default");
    key.write("Text", "1");
    key.write("NUMBER", 2U);
    RegistryKey::create(kRoot, R"(Software\RegistryTest\Key\Below)")->write("Deeper", 3U);
    EXPECT_THAT(key.valueNames(), testing::UnorderedElementsAre("Number", "", "Text"));
}

TEST_F(Registry, RemovesAKeyWithAllBelowItAndNothingElse)
{
    RegistryKey::create(kRoot, R"(Software\RegistryTest\Key\Going\Deep\Deeper)");
    RegistryKey::create(kRoot, R"(Software\RegistryTest\Key\Going\Also)");
    RegistryKey::create(kRoot, R"(Software\RegistryTest\Key\Staying)");
    EXPECT_THAT(key.subkeyNames(), testing::ElementsAre("Going", "Staying"));

    EXPECT_TRUE(RegistryKey::removeTree(kRoot, R"(Software\RegistryTest\Key\Going)"));
    EXPECT_THAT(key.subkeyNames(), testing::ElementsAre("Staying"));
}

} // namespace
} // namespace sys
