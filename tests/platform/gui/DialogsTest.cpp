#include "platform/gui/views/CFileSelector.h"
#include "tests/platform/gui/KitFixture.h"

#include <filesystem>
#include <fstream>

namespace gui {
namespace {

namespace fs = std::filesystem;
using Dialogs = KitFixture;
using Command = VstFileSelect::Command;

TEST_F(Dialogs, AskInAMessageBoxOverTheDisabledHost)
{
    std::vector<bool> answers;
    host.whenDialogOpens([&](HWND dialog) {
        EXPECT_EQ(support::textOf(dialog), "Caption");
        EXPECT_EQ(support::messageOf(dialog), "Sure?");
        EXPECT_FALSE(IsWindowEnabled(host.hostWindow()));
        support::queueKey(VK_RETURN);
    });
    host.answerNextDialog(IDCANCEL);
    clickToRun([&] { answers = {frame().confirm("Caption", "Sure?"), frame().confirm("Caption", "Really?")}; });

    EXPECT_EQ(answers, (std::vector{true, false}));
    EXPECT_EQ(editor.probe->log.back(), "cancelled");
}

TEST_F(Dialogs, GiveFullPathsAndLeaveTheCurrentDirectoryAlone)
{
    const fs::path folder = fs::temp_directory_path() / "Kit dialogs";
    fs::create_directories(folder);
    std::ofstream(folder / "Old.qpr").put('x');
    const fs::path directoryBefore = fs::current_path();

    const auto ask = [&](Command command, const std::string& typedName) {
        host.whenDialogOpens([&](HWND dialog) {
            EXPECT_EQ(support::textOf(dialog), "Title");
            support::queueText(typedName);
            support::queueKey(VK_RETURN);
        });
        std::optional<std::string> path;
        clickToRun([&] { path = CFileSelector(frame()).run({command, "Title", folder.string(), {"Preset", "qpr"}}); });
        EXPECT_EQ(fs::current_path(), directoryBefore);
        return path;
    };
    EXPECT_EQ(ask(Command::Save, "New"), (folder / "New.qpr").string());
    EXPECT_EQ(ask(Command::Open, "Old.qpr"), (folder / "Old.qpr").string());
    EXPECT_EQ(ask(Command::Folder, ""), folder.string());
    fs::remove_all(folder);
}

} // namespace
} // namespace gui
