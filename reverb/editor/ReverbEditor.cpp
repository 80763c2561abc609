#include "reverb/editor/ReverbEditor.h"

#include "reverb/editor/logic/ValueText.h"

namespace reverb {
namespace {

constexpr const char* kEditorName = "Valmere Reverb";
constexpr const char* kVersion = "1.0.0";
constexpr int kGraphScaleAtOpening = 20;

/// This host makes a plug-in's window too small, so the editor asks it for more than it needs.
constexpr std::string_view kTightHost = "Samplitude";
constexpr int kTightHostMargin = 5;

gui::CRect editorSize(CReverbEffect& effect, const gui::CBitmap& background)
{
    const int margin = effect.getHostProductString() == kTightHost ? kTightHostMargin : 0;
    return {0, 0, background.getWidth() + margin, background.getHeight() + margin};
}

} // namespace

CReverbEditor::CReverbEditor(CReverbEffect& reverbEffect)
    : CReverbEditor(reverbEffect, Images(), std::make_shared<CReverbSettings>())
{}

CReverbEditor::CReverbEditor(CReverbEffect& reverbEffect, Images editorImages,
                             std::shared_ptr<CReverbSettings> settingsStore)
    : CPluginEditor(reverbEffect, kEditorName, editorSize(reverbEffect, *editorImages[Image::Background]),
                    settingsStore),
      reverb(reverbEffect), images(std::move(editorImages)), reverbSettings(std::move(settingsStore))
{}

void CReverbEditor::populate(gui::CFrame& frame)
{
    frame.setBackground(images[Image::Background]);
    gui::CControlListener& listener = *this;
    parameterViews = &frame.keep<ParameterViews>(frame, listener, images);

    const LampImages strips{images[Image::MeterLit], images[Image::MeterUnlit]};
    const LampImages lights{images[Image::ClipLit], images[Image::ClipUnlit]};
    inputMeters = &frame.addView<CMeterPair>(layout::kInputMeters, images[Image::InputMeters], strips, lights);
    outputMeters = &frame.addView<CMeterPair>(layout::kOutputMeters, images[Image::OutputMeters], strips, lights);
    applyClipHoldMode();

    createGraph(frame);
    createOptionsButton(frame, layout::kOptionsButton, layout::kOptionsClickLimit, images[Image::About], kVersion);
    openPresetManager(frame, {.button = images[Image::BarButton],
                              .previous = images[Image::PreviousButton],
                              .next = images[Image::NextButton],
                              .compare = images[Image::CompareButton]});

    for (int index = 0; index < kParameterCount; ++index)
        showParameter(index, reverb.getParameter(index));
    captureControlDefaults();
    showPosted();
}

void CReverbEditor::createGraph(gui::CFrame& frame)
{
    GraphListener& listener = *this;
    graph = &frame.addView<CReverbGraphView>(layout::kGraph, listener, images[Image::Background],
                                             images[Image::GraphHandles]);
    for (const EqPosition position : kEqPositions) {
        const BandParameters& band = parametersOfBand(position);
        graph->setBandControls(position, {.gain = parameterViews->getControl(band.gain),
                                          .frequency = parameterViews->getControl(band.frequency),
                                          .q = parameterViews->getControl(band.q)});
    }
    setGraphScale(kGraphScaleAtOpening);
}

void CReverbEditor::setGraphScale(int decibels)
{
    reverbSettings->setGraphScale(decibels);
    graph->setGraphScale(decibels);
}

void CReverbEditor::closing()
{
    CPluginEditor::closing();
    parameterViews = nullptr;
    inputMeters = nullptr;
    outputMeters = nullptr;
    graph = nullptr;
}

void CReverbEditor::showPosted()
{
    CPluginEditor::showPosted();
    if (defaultsChange.take()) {
        for (int index = 0; index < kParameterCount; ++index)
            parameterViews->setDefaultValue(index, reverb.getReferenceValue(index));
    }
    if (graphChange.take()) {
        graph->setMode(parameterViews->showsEqPage() ? CReverbGraphView::Mode::Grid : CReverbGraphView::Mode::Panels);
        graph->updateFromEffect(reverb.getGraphData());
    }
}

// Two threads may post in another order than they changed the parameter in, so the effect has the last word.
void CReverbEditor::showParameter(int index, float /*value*/)
{
    parameterViews->show(index, reverb.getParameter(index), reverb.getRealParameterValue(index),
                         reverb.getParameterDescriptor(index));
    graphChange.post();
}

void CReverbEditor::updateMeters(std::uint32_t now)
{
    const MeterReading reading = reverb.readMeters();
    const auto level = [&reading](int channel) {
        return ChannelLevel{static_cast<float>(reading.peaks[channel]), reading.clipped[channel]};
    };
    inputMeters->setLevels(level(0), level(1), now);
    outputMeters->setLevels(level(2), level(3), now);
}

void CReverbEditor::applyClipHoldMode()
{
    inputMeters->setHoldMode(getOverMode());
    outputMeters->setHoldMode(getOverMode());
}

void CReverbEditor::valueChanged(gui::CControl& control)
{
    if (control.getTag() == kOptionsTag) {
        optionsMenuChosen();
    } else if (const auto selection = parameterViews->getSelection(control.getTag())) {
        // A selector button's own tag means nothing to the host.
        gui::CFrame& frame = *control.getFrame();
        frame.beginEdit(selection->parameter);
        editParameter(selection->parameter, selection->value);
        frame.endEdit(selection->parameter);
    } else {
        control.bounceValue();
        editParameter(control.getTag(), control.getValue());
    }
}

void CReverbEditor::onGainHandle(double decibels, int index)
{
    const int in = parametersOfBand(bandOfParameter(index).value()).in;
    if (reverb.getParameter(in) < 0.5f)
        editParameter(in, 1.0f);
    editParameter(index, normaliseParameterValue(decibels, parameterRow(index)));
}

void CReverbEditor::onFrequencyHandle(double hertz, int index)
{
    if (hertz != 0.0)
        return editParameter(index, normaliseParameterValue(hertz, parameterRow(index)));

    const BandParameters& band = parametersOfBand(bandOfParameter(index).value());
    for (const int parameter : {band.frequency, band.q, band.gain})
        editParameter(parameter, parameterRow(parameter).defaultValue);
    // The two outer bands filter even without gain, so they are switched out as well.
    if (band.type)
        editParameter(band.in, parameterRow(band.in).defaultValue);
}

} // namespace reverb
