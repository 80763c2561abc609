#pragma once

#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/controls/COptionMenu.h"
#include "platform/gui/controls/CSlider.h"
#include "platform/gui/controls/CTextEdit.h"
#include "tests/support/editor/EditorHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace gui {

/// A view that records what it is told and runs what a test gives it.
class Probe : public CView
{
public:
    Probe(const CRect& size, CColor fill) : CView(size), colour(fill) {}

    void draw(CDrawContext& context) override;
    MouseResult mouse(const MouseEvent& event) override;
    void mouseMoved(const MouseEvent& event) override;
    void mouseHeld(std::chrono::milliseconds duration) override;
    void mouseReleased(DragEnd how) override;

    CColor colour;
    int draws = 0;
    std::vector<std::string> log;
    std::function<void()> onPress;
    std::function<void(std::chrono::milliseconds)> onHold;
};

/// An editor with one of each control. The slider and the field stand for parameters 0 and 1.
class SampleEditor : public AEffGUIEditor, public CControlListener
{
public:
    static constexpr CRect kSlider{10, 10, 30, 120}; ///< Its handle is 10 pixels high and travels 100.
    static constexpr CRect kField{40, 10, 100, 22};
    static constexpr CRect kOptions{40, 30, 100, 45};
    static constexpr CRect kProbe{110, 10, 150, 50};
    static constexpr COptionMenuScheme kScheme{{199, 210, 226}, {154, 179, 224}, kBlack, kBlack, kWhite};

    explicit SampleEditor(vst::AudioEffectX& owner) : AEffGUIEditor(owner, 200, 130), effect(owner) {}

    using AEffGUIEditor::getFrame;
    void valueChanged(CControl& control) override;

    CSlider* slider = nullptr;
    CTextEdit* field = nullptr;
    COptionMenu* options = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> typed;
    std::vector<int> chosen;
    std::function<void()> onAnimate;

private:
    void populate(CFrame& frame) override;
    void showParameter(int index, float value) override;
    void animate() override;

    vst::AudioEffectX& effect;
};

/// A `SampleEditor`, open in a host.
class KitFixture : public testing::Test
{
protected:
    using Events = std::vector<support::EditEvent>;
    using Texts = std::vector<std::string>;

    static constexpr auto kBegin = vst::HostOpcode::BeginEdit;
    static constexpr auto kAutomate = vst::HostOpcode::Automate;
    static constexpr auto kEnd = vst::HostOpcode::EndEdit;

    /// The middle of the slider's handle at the value 0.5 that it starts with.
    static constexpr CPoint kHandle{20, 65};

    KitFixture();
    void TearDown() override { EXPECT_FALSE(host.hasStepsLeft()) << "a menu or dialog never appeared"; }

    CFrame& frame() const { return *editor.getFrame(); }

    /// Runs an action from inside a real click, as a button would.
    void clickToRun(std::function<void()> action);

    support::PluginHost plugin;
    support::EditorHost host{plugin};
    SampleEditor& editor;
};

} // namespace gui
