#include "tests/platform/gui/KitFixture.h"

#include "platform/vst/Entry.h"

#include <array>

namespace gui {
namespace {

class SampleEffect : public vst::AudioEffectX
{
public:
    explicit SampleEffect(vst::HostCallback host) : AudioEffectX(host, 1, 2)
    {
        setEditor(std::make_unique<SampleEditor>(*this));
    }

    void setParameter(int index, float value) override
    {
        values.at(index) = value;
        getEditor()->setParameter(index, value);
    }
    float getParameter(int index) const override { return values.at(index); }

    void processReplacing(float**, float**, int) override {}
    void process(float**, float**, int) override {}
    vst::Text getParameterName(int) const override { return {}; }
    vst::Text getParameterLabel(int) const override { return {}; }
    vst::Text getParameterDisplay(int) const override { return {}; }
    void setProgramName(std::string_view) override {}
    std::string getProgramName() const override { return {}; }
    std::string getEffectName() const override { return {}; }
    std::string getVendorString() const override { return {}; }
    std::string getProductString() const override { return {}; }
    int getVendorVersion() const override { return 0; }
    vst::PlugCategory getPlugCategory() const override { return {}; }
    vst::CanDo canDo(std::string_view) const override { return {}; }
    bool getInputProperties(int, vst::VstPinProperties&) override { return false; }
    bool getOutputProperties(int, vst::VstPinProperties&) override { return false; }

private:
    std::array<std::atomic<float>, 2> values{0.5f, 0.0f};
};

vst::AEffect* sampleEntry(vst::HostCallback host)
{
    return vst::instantiate(host, [](vst::HostCallback callback) { return std::make_unique<SampleEffect>(callback); });
}

class PlainSlider : public CSlider
{
public:
    using CSlider::CSlider;

    void draw(CDrawContext& context) override { context.fillRect(getHandleRect(1.0f - getValue()), kWhite); }
};

std::string describe(const char* what, CPoint where)
{
    return what + (' ' + std::to_string(where.x)) + ',' + std::to_string(where.y);
}

} // namespace

void Probe::draw(CDrawContext& context)
{
    ++draws;
    context.fillRect(getBounds().inset(-5, -5), colour); // Too large on purpose: the clip must hold it in.
}

MouseResult Probe::mouse(const MouseEvent& event)
{
    log.push_back(describe(event.left ? "left" : "right", event.where));
    if (onPress)
        onPress();
    return MouseResult::Track;
}

void Probe::mouseMoved(const MouseEvent& event)
{
    log.push_back(describe("move", event.where));
}

void Probe::mouseHeld(std::chrono::milliseconds duration)
{
    if (onHold)
        onHold(duration);
}

void Probe::mouseReleased(DragEnd how)
{
    log.emplace_back(how == DragEnd::Released ? "released" : "cancelled");
}

void SampleEditor::populate(CFrame& frame)
{
    slider = &frame.addView<PlainSlider>(kSlider, this, 0, CRect{0, 0, 20, 10});
    slider->setValue(effect.getParameter(0));
    field = &frame.addView<CTextEdit>(kField, this, 1);
    field->setText("0 dB");
    options = &frame.addView<COptionMenu>(kOptions, this, 99, kScheme);
    options->addEntry("First", true);
    options->addEntry("-");
    options->addEntry("R&B");
    probe = &frame.addView<Probe>(kProbe, CColor{255, 0, 0});
}

void SampleEditor::showParameter(int index, float value)
{
    if (index == 0)
        slider->setValue(value);
}

void SampleEditor::animate()
{
    if (onAnimate)
        onAnimate();
}

void SampleEditor::valueChanged(CControl& control)
{
    if (&control == field)
        typed.push_back(field->getText());
    else if (&control == options)
        chosen.push_back(static_cast<int>(control.getValue()));
    else
        effect.setParameterAutomated(control.getTag(), control.getValue());
}

KitFixture::KitFixture()
    : plugin(sampleEntry),
      editor(static_cast<SampleEditor&>(*static_cast<vst::AudioEffect*>(plugin.effect().object)->getEditor()))
{}

void KitFixture::clickToRun(std::function<void()> action)
{
    editor.probe->onPress = std::move(action);
    host.click(SampleEditor::kProbe.centre());
}

} // namespace gui
