#include "platform/system/Folder.h"
#include "platform/system/ReplaceFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <iterator>

// Runs on both implementations, so that what the native tests rely on is true of Windows too.

namespace sys {
namespace {

using testing::UnorderedElementsAre;

class Files : public testing::Test
{
protected:
    /// The names in the folder, those of folders with a "/" behind them.
    std::vector<std::string> listing() const
    {
        const auto entries = listFolder(folder.path()).value();
        std::vector<std::string> names;
        std::ranges::transform(entries, std::back_inserter(names),
                               [](const FolderEntry& entry) { return entry.name + (entry.isFolder ? "/" : ""); });
        return names;
    }

    ReplaceResult replace(const std::string& name, std::string_view content) const
    {
        return replaceFile(folder / name, std::as_bytes(std::span(content)));
    }

    support::TemporaryFolder folder;
};

TEST_F(Files, AFolderListsItsOwnEntriesAndIsKnownByAnyPath)
{
    folder.write("No extension");
    folder.write("Inner.d/Deep.txt");
    EXPECT_THAT(listing(), UnorderedElementsAre("No extension", "Inner.d/"));
    EXPECT_FALSE(listFolder(folder / "No extension"));
    EXPECT_FALSE(listFolder(folder / "Missing"));

    EXPECT_EQ(identifyFolder(folder / "Inner.d/.."), identifyFolder(folder.path()));
    EXPECT_NE(identifyFolder(folder / "Inner.d"), identifyFolder(folder.path()));
}

TEST_F(Files, ReplacingLeavesOnlyTheNewContentAndNoDraft)
{
    folder.write("Taken/Inner");
    EXPECT_EQ(replace("File", "a longer first text"), ReplaceResult::Done);
    EXPECT_EQ(replace("File", "second"), ReplaceResult::Done);
    EXPECT_EQ(replace("Taken", "text"), ReplaceResult::CannotOpen);
    EXPECT_EQ(replace("Missing/File", "text"), ReplaceResult::CannotOpen);

    std::ifstream file(folder / "File");
    EXPECT_EQ(std::string(std::istreambuf_iterator(file), {}), "second");
    EXPECT_THAT(listing(), UnorderedElementsAre("File", "Taken/"));
}

} // namespace
} // namespace sys
