#include "reverb/editor/logic/PresetLibrary.h"

#include "platform/system/CodePage.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace reverb {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Presets : public testing::Test
{
protected:
    void read(std::initializer_list<std::string> files = {})
    {
        for (const std::string& file : files)
            folder.write(file);
        library.read(folder.path());
    }

    /// What stepping from nothing selected visits until it comes round again.
    std::vector<std::string> walk(const PresetFile* (PresetLibrary::*step)() const = &PresetLibrary::nextPreset)
    {
        std::vector<std::string> names;
        library.select(nullptr);
        const PresetFile* const first = (library.*step)();
        for (const PresetFile* file = first; file && (names.empty() || file != first); file = (library.*step)()) {
            names.push_back(file->nameWithFolders);
            library.select(file);
        }
        return names;
    }

    support::TemporaryFolder folder;
    PresetLibrary library;
};

TEST_F(Presets, AreListedByWhatPrecedesTheExtensionAndFoldersWithoutAnyAreLeftOut)
{
    const fs::path hostsFolder = fs::current_path();
    read({"Hall.qpr.bak", "Loud.QPR", "notes.txt", "A/x.qpr", "B/C/notes.txt", std::string(200, 'n') + ".qpr"});
    EXPECT_EQ(fs::current_path(), hostsFolder) << "the scan leaves the host's current directory alone";
    EXPECT_THAT(walk(), UnorderedElementsAre("Hall", "A \xBB x", std::string(127, 'n')));
    EXPECT_EQ(library.getTree().entries.size(), 3U);
    EXPECT_EQ(library.findPreset("Hall")->path, folder / "Hall.qpr");
    EXPECT_EQ(library.findPreset("x")->path, folder / "A/x.qpr");
}

TEST_F(Presets, AreSteppedThroughDepthFirstInBothDirections)
{
    read();
    EXPECT_THAT(walk(), ElementsAre());
    EXPECT_EQ(library.previousPreset(), nullptr);

    read({"a.qpr", "F/b.qpr", "F/G/c.qpr", "F/d.qpr", "e.qpr"});
    const auto forwards = walk();
    EXPECT_EQ(forwards.size(), 5U);
    EXPECT_THAT(walk(&PresetLibrary::previousPreset), testing::ElementsAreArray(forwards.rbegin(), forwards.rend()));

    std::vector<std::vector<int>> positions;
    for (const std::string& name : forwards) {
        const PresetFile* file = library.findPreset(barePresetName(name + "*"));
        EXPECT_EQ(library.findAt(file->position), file);
        positions.push_back(file->position);
    }
    EXPECT_TRUE(std::ranges::is_sorted(positions));
}

TEST_F(Presets, AreFoundByAsMuchOfTheirNameAsAProgramKeepsAndTheSelectedOneWins)
{
    read({"A/A name that is longer than a program's.qpr", "A/Room.qpr", "B/Room.qpr"});
    EXPECT_NE(library.findPreset("A name that is longer t"), nullptr);
    EXPECT_EQ(library.findPreset("A name that is longer "), nullptr);
    EXPECT_EQ(library.findPreset("room"), nullptr);
    for (const std::string& path : {folder / "A/Room.qpr", folder / "B/Room.qpr"}) {
        library.select(library.findByPath(path));
        EXPECT_EQ(library.findPreset("Room")->path, path);
        EXPECT_EQ(library.findByPath(sys::toUpperCase(path)), library.getSelected());
    }
}

TEST_F(Presets, ComeFromTheCurrentDirectoryWhenTheirFolderCannotBeEntered)
{
    folder.write("Here.qpr");
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    for (const std::string& path : {folder / "missing", folder / "Here.qpr", std::string(5000, 'x'), std::string()}) {
        library.read(path);
        EXPECT_TRUE(fs::equivalent(library.getFolder(), folder.path()));
        EXPECT_THAT(walk(), ElementsAre("Here"));
    }
    fs::current_path(before);
}

TEST_F(Presets, StopAt128InAFolderAnd32Levels)
{
    std::string deep;
    for (int level = 0; level < 40; ++level) {
        folder.write(deep + "p.qpr");
        deep += "d/";
    }
    read();
    EXPECT_EQ(walk().size(), 32U);

    for (int number = 0; number < 130; ++number)
        folder.write(std::to_string(number) + ".qpr");
    read();
    EXPECT_EQ(library.getTree().entries.size(), 128U);
}

TEST_F(Presets, AreAllFoundInHundredsOfFolders)
{
    for (int number = 0; number < 300; ++number)
        folder.write(std::to_string(number % 3) + "/" + std::to_string(number) + "/p.qpr");
    read();
    EXPECT_EQ(walk().size(), 300U);
}

TEST_F(Presets, AreFoundThroughLinksButNotRoundLoops)
{
    const support::TemporaryFolder elsewhere;
    elsewhere.write("y.qpr");
    folder.write("A/x.qpr");
    fs::create_directory_symlink(elsewhere.path(), folder / "Shared");
    fs::create_directory_symlink(folder.path(), folder / "A/Up");
    fs::create_directory_symlink(folder / "A", folder / "A/Again");
    read();
    EXPECT_THAT(walk(), UnorderedElementsAre("A \xBB x", "Shared \xBB y"));
}

TEST_F(Presets, AreReadOnlyInPartWhenLinksMultiplyTheFolders)
{
    // Two ways down from each level make a thousand million paths without a single loop.
    constexpr int kLevels = 30;
    for (int level = 0; level <= kLevels; ++level)
        folder.write(std::to_string(level) + "/p.qpr");
    for (int level = 0; level < kLevels; ++level) {
        for (const char* link : {"/left", "/right"})
            fs::create_directory_symlink(folder / std::to_string(level + 1), folder / (std::to_string(level) + link));
    }
    read();
    EXPECT_THAT(walk().size(), testing::AllOf(testing::Gt(256U), testing::Lt(10'000U)));
}

} // namespace
} // namespace reverb
