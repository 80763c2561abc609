#include "tests/reverb/editor/EditorFixture.h"

#include <fstream>
#include <thread>

namespace reverb {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using vst::EffectOpcode;

class PresetBar : public EditorFixture
{
protected:
    /// Each preset is told by its Reverb Time.
    PresetBar()
    {
        writePreset("Halls/Room.qpr", 0.1f);
        writePreset("Plate.qpr", 0.2f);
        writePreset("Small/Room.qpr", 0.3f);
        fs::create_directory(presets / "Vacant");
        plugin.dispatch(EffectOpcode::SetProgram, 0, 1);
        reopen();
    }

    void writePreset(const std::string& file, float reverbTime)
    {
        plugin.setParameter(Parameter::ReverbTime, reverbTime);
        nameProgram(fs::path(file).stem().string());
        char* image = nullptr;
        const std::size_t size = plugin.dispatch(EffectOpcode::GetChunk, 1, 0, static_cast<void*>(&image));
        presets.write(file, {image, size});
    }

    void nameProgram(std::string name) { plugin.dispatch(EffectOpcode::SetProgramName, 0, 0, name.data()); }
    std::string programName() const { return plugin.text(EffectOpcode::GetProgramName); }
    float reverbTime() const { return value(Parameter::ReverbTime); }
    bool showsDelete() { return host.screenshot().at(at::kDelete.topLeft() + CPoint{3, 3}).red > 160; }

    void expectMessage(const std::string& caption, const std::string& text, int answer = IDOK)
    {
        host.whenDialogOpens([=](HWND dialog) {
            EXPECT_EQ(support::textOf(dialog), caption);
            EXPECT_EQ(support::messageOf(dialog), text);
            support::queueKey(answer == IDOK ? VK_RETURN : VK_ESCAPE);
        });
    }

    void enterInNextDialog(const std::string& caption, const std::string& text)
    {
        host.whenDialogOpens([=](HWND dialog) {
            EXPECT_EQ(support::textOf(dialog), caption);
            support::queueText(text);
            support::queueKey(VK_RETURN);
        });
    }

    const std::string deleteQuestion =
        "Are you sure you want to delete the current preset?\n\tThis action cannot be undone.";
};

TEST_F(PresetBar, LoadsFromItsMenuAndStepsThroughTheTree)
{
    EXPECT_TRUE(showsName("(Default 2)"));
    EXPECT_FALSE(showsDelete());
    EXPECT_THAT(entriesOfMenuAt(at::kLoad), ElementsAre("Select a preset..", "-", "Halls", "Plate", "Small"));

    choose(at::kLoad, {"Small", "Room"});
    EXPECT_EQ(reverbTime(), 0.3f);
    EXPECT_TRUE(showsName("Small \xBB Room"));
    EXPECT_TRUE(showsDelete());
    host.click(at::kWetOnly);
    EXPECT_TRUE(showsName("Small \xBB Room*"));
    choose(at::kOptions, {"Show Preset Name Path"});
    EXPECT_TRUE(showsName("Room*"));

    const std::pair<CPoint, float> steps[] = {
        {at::kNext, 0.1f}, {at::kNext, 0.2f}, {at::kPrevious, 0.1f}, {at::kPrevious, 0.3f}};
    for (const auto& [button, expected] : steps) {
        host.click(button);
        EXPECT_EQ(reverbTime(), expected);
    }
    choose(at::kLoad, {"Select a preset.."});
    EXPECT_TRUE(showsName("Room"));
}

TEST_F(PresetBar, OverwritesTheFileThatWasLoadedAndNotItsNamesake)
{
    choose(at::kLoad, {"Small", "Room"});
    host.click(at::kWetOnly);
    automate({{Parameter::ReverbTime, 0.8f}});
    choose(at::kSave, {"Overwrite current preset now!"});
    EXPECT_TRUE(showsName("Room"));

    const std::string question =
        "Are you sure you want to overwrite " + presets / "Small/Room.qpr" + "?\n\tThis action cannot be undone.";
    for (const auto& [answer, stored] : {std::pair(IDCANCEL, 0.8f), {IDOK, 0.9f}}) {
        automate({{Parameter::ReverbTime, 0.9f}});
        host.chooseFromNextMenu({"Overwrite current preset..."});
        expectMessage("Overwrite Preset?", question, answer);
        host.click(at::kSave);
        host.click(at::kNext);
        EXPECT_EQ(reverbTime(), 0.1f);
        host.click(at::kPrevious);
        EXPECT_EQ(reverbTime(), stored);
    }
}

TEST_F(PresetBar, SavesANewPresetAndDeletesItAgain)
{
    const fs::path directory = fs::current_path();
    host.chooseFromNextMenu({"Overwrite current preset now!"});
    enterInNextDialog("Save Preset...", "Vacant\\Cave");
    host.click(at::kSave);
    EXPECT_EQ(fs::file_size(presets / "Vacant/Cave.qpr"), 484U);
    EXPECT_EQ(programName(), "Cave");
    EXPECT_TRUE(showsName("Cave"));
    EXPECT_EQ(entriesOfMenuAt(at::kLoad).back(), "Vacant");

    for (const int answer : {IDCANCEL, IDOK}) {
        EXPECT_TRUE(showsDelete() && fs::exists(presets / "Vacant/Cave.qpr"));
        expectMessage("Delete Preset?", deleteQuestion, answer);
        host.click(at::kDelete.centre());
    }
    EXPECT_FALSE(showsDelete() || fs::exists(presets / "Vacant/Cave.qpr"));
    EXPECT_TRUE(showsName("untitled"));
    EXPECT_EQ(fs::current_path(), directory);
}

TEST_F(PresetBar, AsksBeforeItsOwnExtensionTurnsANewNameIntoAnOldOne)
{
    presets.write("Take.txt.qpr"); // Since the bar last read the folder.
    host.chooseFromNextMenu({"Save as new preset..."});
    enterInNextDialog("Save Preset...", "Take.txt");
    host.answerNextDialog(IDCANCEL);
    host.click(at::kSave);
    EXPECT_EQ(fs::file_size(presets / "Take.txt.qpr"), 0U);
}

TEST_F(PresetBar, SaysWhenAFileCannotBeLoadedSavedOrDeletedAndStaysAsItWas)
{
    choose(at::kLoad, {"Plate"});
    host.click(at::kWetOnly);
    const auto before = host.screenshot();

    presets.write("Small/Room.qpr", std::string(484, 'x'));
    expectMessage("Error loading preset file " + presets / "Small/Room.qpr", "Unable to load incompatible preset data");
    host.click(at::kNext);

    // A folder in the file's place can be neither written nor removed, whatever the user's rights.
    fs::remove(presets / "Plate.qpr");
    presets.write("Plate.qpr/in the way");
    host.chooseFromNextMenu({"Overwrite current preset now!"});
    host.whenDialogOpens([this](HWND dialog) {
        EXPECT_EQ(support::textOf(dialog), "Error saving preset file " + presets / "Plate.qpr");
        EXPECT_THAT(support::messageOf(dialog), testing::StartsWith("Unable to"));
        support::queueKey(VK_RETURN);
    });
    host.click(at::kSave);

    expectMessage("Delete Preset?", deleteQuestion);
    expectMessage("Error deleting preset file " + presets / "Plate.qpr", "Unable to delete preset file");
    host.click(at::kDelete.centre());
    EXPECT_EQ(host.screenshot().differenceFrom(before), CRect{});
}

TEST_F(PresetBar, StaysAsItWasWhenTheUserOrACloseCancelsTheQuestionAboutANewerFile)
{
    constexpr std::streamoff kLowByteOfVersion = 7;
    std::fstream(presets / "Halls/Room.qpr", std::ios::in | std::ios::out | std::ios::binary)
        .seekp(kLowByteOfVersion)
        .put(2);
    const float before = reverbTime();
    host.answerNextDialog(IDCANCEL);
    host.click(at::kNext);
    EXPECT_TRUE(showsName("(Default 2)"));

    std::jthread closer;
    host.whenDialogOpens([&](HWND) { closer = std::jthread([this] { host.close(); }); });
    host.click(at::kNext);
    EXPECT_TRUE(host.waitUntil([this] { return !host.editorWindow(); }));
    EXPECT_EQ(reverbTime(), before);
    EXPECT_EQ(programName(), "Default 2");
}

TEST_F(PresetBar, ComparesTwoSlotsThatOutliveTheWindow)
{
    enum Entry
    {
        Swap,
        CopyToOther,
        Cancel
    };
    const auto holdAndChoose = [this](Entry entry) {
        host.whenMenuOpens([entry](HMENU menu) {
            EXPECT_THAT(support::entriesOf(menu), ElementsAre("Swap A/B", "Copy to Other", "Cancel"));
            support::queueButton(support::Button::Left, false);
            for (int step = 0; step <= entry; ++step)
                support::queueKey(VK_DOWN);
            support::queueKey(VK_RETURN);
        });
        host.press(at::kCompare);
        EXPECT_TRUE(host.waitUntil([this] { return !host.hasStepsLeft(); }));
    };
    choose(at::kLoad, {"Plate"});
    holdAndChoose(CopyToOther);
    host.click(at::kWetOnly);
    holdAndChoose(Cancel);
    EXPECT_TRUE(showsName("Plate*"));

    host.click(at::kCompare);
    EXPECT_EQ(value(Parameter::WetOnly), 1);
    EXPECT_TRUE(showsName("Plate"));
    reopen();
    holdAndChoose(Swap);
    EXPECT_EQ(value(Parameter::WetOnly), 0);
    reopen();
    EXPECT_TRUE(showsName("Plate*"));

    plugin.dispatch(EffectOpcode::SetProgram, 0, 1);
    EXPECT_TRUE(showsName("Plate"));
}

TEST_F(PresetBar, NamesTheProgramAtClosingOnlyAfterASelectedFile)
{
    nameProgram("My own");
    EXPECT_TRUE(showsName("(My own)"));
    host.click(at::kWetOnly);
    reopen();
    EXPECT_EQ(programName(), "My own");

    fs::rename(presets / "Plate.qpr", presets / "Renamed.qpr");
    reopen();
    choose(at::kLoad, {"Renamed"});
    reopen();
    EXPECT_EQ(programName(), "Renamed");

    plugin.dispatch(EffectOpcode::SetProgram, 0, 5);
    host.close();
    EXPECT_EQ(programName(), "Default 6");
}

TEST_F(PresetBar, DoesNothingInAFolderWithoutPresets)
{
    host.click(at::kNext);
    host.close();
    for (const char* file : {"Halls", "Plate.qpr", "Small"})
        fs::remove_all(presets / file);
    host.open();
    takeAutomated();
    for (const CPoint button : {at::kLoad, at::kNext, at::kPrevious, at::kDelete.centre()})
        host.click(button);
    EXPECT_THAT(takeAutomated(), ElementsAre());
    EXPECT_TRUE(showsName("(Room)"));
    host.close();
    EXPECT_EQ(programName(), "Room");
}

} // namespace
} // namespace reverb
