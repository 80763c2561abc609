#pragma once

#include "reverb/editor/ParameterViews.h"
#include "reverb/editor/PluginEditor.h"
#include "reverb/editor/controls/MeterPair.h"
#include "reverb/editor/graph/ReverbGraphView.h"
#include "reverb/effect/ReverbEffect.h"

namespace reverb {

/// The reverb's window: a control for every parameter, the graph, and the input and output meters.
class CReverbEditor final : public CPluginEditor, private GraphListener
{
public:
    explicit CReverbEditor(CReverbEffect& reverbEffect);

    // [any thread]
    void sampleRateChanged() override { graphChange.post(); }
    void updateParameterRange(int index) override { setParameter(index, reverb.getParameter(index)); }
    void captureControlDefaults() override { defaultsChange.post(); }

private:
    CReverbEditor(CReverbEffect& reverbEffect, Images editorImages, std::shared_ptr<CReverbSettings> settingsStore);

    void populate(gui::CFrame& frame) override;
    void createGraph(gui::CFrame& frame);
    void setGraphScale(int decibels);
    void closing() override;

    void showPosted() override;
    void showParameter(int index, float value) override;
    void updateMeters(std::uint32_t now) override;
    void applyClipHoldMode() override;

    void valueChanged(gui::CControl& control) override;
    void onGainHandle(double decibels, int index) override;
    void onFrequencyHandle(double hertz, int index) override;
    void onQHandle(float normalised, int index) override { editParameter(index, normalised); }

    CReverbEffect& reverb;
    Images images;
    const std::shared_ptr<CReverbSettings> reverbSettings;
    Note graphChange;
    Note defaultsChange;

    // Null while the editor is closed.
    ParameterViews* parameterViews = nullptr;
    CMeterPair* inputMeters = nullptr;
    CMeterPair* outputMeters = nullptr;
    CReverbGraphView* graph = nullptr;
};

} // namespace reverb
