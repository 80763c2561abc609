#pragma once

#include "reverb/CommonPluginCode/ValmereAudioEffectX.h"
#include "reverb/dsp/ValmereReverbNative.h"
#include "reverb/effect/GraphData.h"
#include "reverb/effect/ParameterTable.h"

namespace reverb {

/// The levels since the meters were last read: input left, input right, output left, output right.
struct MeterReading
{
    PeakLevels peaks{};
    /// The peak is at full scale or above.
    std::array<bool, 4> clipped{};
};

/// The reverb as a plug-in: its names, its programs, and the link from each parameter to the engine.
class CReverbEffect : public CValmereAudioEffectX
{
public:
    explicit CReverbEffect(vst::HostCallback host);

    std::string getEffectName() const override { return "Valmere Reverb Native"; }
    std::string getProductString() const override { return "Valmere Reverb for VST Native"; }
    int getVendorVersion() const override { return 1000; }
    vst::PlugCategory getPlugCategory() const override { return vst::PlugCategory::Effect; }

    /// [any thread] All zero while the effect is suspended or bypassed.
    MeterReading readMeters();

    /// [any thread] Worked out from the current program, so it is up to date whether or not audio is running.
    GraphData getGraphData() const { return GraphData::of(currentValues(), getSampleRate()); }

protected:
    const ParameterDescriptor& describeParameter(int index, const ParameterValues& values) const override;
    vst::Text getParameterDisplayText(int index, const ParameterValues& values) const override;

    void initProcessing(int outputs) override;
    /// The reverb has no latency, in No Latency Mode or out of it.
    void updateLatency() override { setInitialDelay(0); }
    void parameterChanged(int index) override;

    void restartAudio(const ProcessSetup& setup, ChannelCounts channels) override;
    void applyParameter(int index, const ParameterValues& values) override;
    ErrorCode processAudio(const AudioBlock& block) override;

private:
    // [audio thread]
    CValmereReverbNative engine;
    bool monoInput = false;
};

/// A reverb without an editor.
std::unique_ptr<CReverbEffect> createEffectInstance(vst::HostCallback host);

} // namespace reverb
