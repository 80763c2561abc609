#include "drive/cd/Text.h"

#include <gtest/gtest.h>

namespace drive {
namespace {

TEST(Text, CapitalisesOnlyNamesWithoutLowerCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ACME CORP", "Acme corp"}, {"Acme", "Acme"}, {"ACMe", "ACMe"}, {"3ACME", "3acme"}, {" AB", " ab"}, {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(CapitalizeAllCapsName(name), shown);
}

TEST(Text, StripsOneBackslashAndReplacesEveryBlank)
{
    EXPECT_EQ(StripTrailingBackslash(R"(C:\Temp\\)"), R"(C:\Temp\)");
    EXPECT_EQ(StripTrailingBackslash(R"(C:\Temp)"), R"(C:\Temp)");
    EXPECT_EQ(StripTrailingBackslash(""), "");
    EXPECT_EQ(BlanksToUnderscores(" A  B "), "_A__B_");
}

} // namespace
} // namespace drive
