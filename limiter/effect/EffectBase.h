#pragma once

#include "limiter/effect/KernelBase.h"
#include "limiter/effect/MeterDelayRing.h"
#include "limiter/effect/ParameterInfo.h"
#include "limiter/effect/SpeakerArrangement.h"
#include "platform/system/CriticalSection.h"
#include "platform/vst/AudioEffectX.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace limiter {

/// The product's version, as the host and the about panel tell it.
struct Version
{
    int major;
    int minor;
    int patch;
    const char* build;
};

constexpr Version kVersion{2, 0, 0, "b10"};

/// An effect whose parameters are described by ParameterInfo records, and whose channels each run through a kernel.
///
/// A block holds `parameterLock` from its first kernel to its last, and so does a parameter change. A change therefore
/// falls wholly between two blocks: it is marked dirty, and every kernel takes it up at the start of the next.
/// The meter ring has a lock of its own, and the two are never held together.
class EffectBase : public vst::AudioEffectX
{
public:
    EffectBase(vst::HostCallback host, int parameterCount, int extraPrograms);

    // Descriptions of the parameters
    ParameterError getParameterInfo(int scope, int index, ParameterInfo& info) const;
    virtual ParameterError getParameterValueStrings(int scope, int index, std::vector<std::string>& strings) const;
    float normalizedToValue(int index, float normalized) const;
    float valueToNormalized(int index, float value) const;
    float getParameterDefault(int index) const;
    /// The whole number that the kernels take from a normalised value of an indexed parameter.
    int integerValueOf(int index, float normalized) const { return indexOf(normalizedToValue(index, normalized)); }

    // [any thread] Current values
    void setParameter(int index, float normalized) override;
    float getParameter(int index) const override;
    float getRealParameter(int index) const { return normalizedToValue(index, getParameter(index)); }
    int getIntegerParameter(int index) const { return integerValueOf(index, getParameter(index)); }
    bool getBooleanParameter(int index) const { return getRealParameter(index) >= 0.5f; }
    void setParameterToDefault(int index);
    void setParametersToDefaults();

    // For the kernels, which run under the parameter lock
    bool isParameterDirty(int index) const { return isValidParameter(index) && dirtyFlags[index]; }
    void holdMeterMax(float value) { meterRing.holdMax(value); }
    void setMeterIdleValue(float value) { meterRing.setIdleValue(value); }

    /// [any thread] The gain reduction, from 0 to 1, of the audio that is being heard now.
    float readMeterRing() const { return meterRing.read(); }

    void resume() override;
    void suspend() override { refillMeterRing(); }
    void processReplacing(float** inputs, float** outputs, int frames) override;

    /// Overwrites its outputs just as processReplacing does.
    void process(float** inputs, float** outputs, int frames) override;

    vst::Text getParameterName(int index) const override;
    vst::Text getParameterLabel(int index) const override;
    vst::Text getParameterDisplay(int index) const override;
    void setProgramName(std::string_view name) override;
    std::string getProgramName() const override;

    bool getInputProperties(int pin, vst::VstPinProperties& properties) override;
    bool getOutputProperties(int pin, vst::VstPinProperties& properties) override;
    std::optional<ArrangementPair> getSpeakerArrangement() override;
    bool setSpeakerArrangement(const vst::VstSpeakerArrangement& input,
                               const vst::VstSpeakerArrangement& output) override;

    std::string getEffectName() const override { return "RX40031 4821"; }
    std::string getVendorString() const override { return "Kelderwick"; }
    std::string getProductString() const override { return getVendorString() + " " + getEffectName(); }
    int getVendorVersion() const override { return kVersion.major << 16 | kVersion.minor << 8 | kVersion.patch; }
    vst::PlugCategory getPlugCategory() const override { return vst::PlugCategory::Effect; }
    int getGetTailSize() const override { return 1; }
    vst::CanDo canDo(std::string_view feature) const override;

protected:
    /// The record of a valid index.
    virtual ParameterInfo fillParameterInfo(int index) const = 0;

    /// A kernel that has taken up every parameter's current value.
    virtual std::unique_ptr<KernelRoot> newKernel() = 0;

    /// [parameter lock held] Stores the real value of a valid index and marks it dirty.
    virtual void setParameterValue(int index, float value);

    /// [parameter lock held] Null until the first resume after the channel count has changed.
    KernelRoot* firstKernel() const { return kernels.empty() ? nullptr : kernels.front().get(); }

private:
    static constexpr std::size_t kProgramNameCapacity = 64;

    std::optional<ParameterInfo> describe(int index) const;
    std::string indexedDisplay(int index, const ParameterInfo& info) const;
    bool describePin(const SpeakerArrangement& arrangement, const char* labelFormat, const char* shortLabelFormat,
                     int pin, vst::VstPinProperties& properties) const;
    using Kernels = std::vector<std::unique_ptr<KernelRoot>>;

    /// Tells the record the channel counts of the arrangements.
    void declareChannels();
    /// Answers the kernels that were there. An empty entry gets its kernel at the next resume.
    Kernels replaceKernels(Kernels others);
    void processChannels(float** inputs, float** outputs, int frames);

    double secondsOf(int frames) const { return frames / double{getSampleRate()}; }
    void rebuildMeterRing();
    void refillMeterRing() { meterRing.refill(); }
    void pushMeterRing(int frames) { meterRing.push(secondsOf(frames)); }

    std::vector<std::atomic<float>> parameterValues; // normalised
    SpeakerArrangement inputArrangement;
    SpeakerArrangement outputArrangement;
    MeterDelayRing meterRing;
    std::array<char, kProgramNameCapacity> programName{"default"}; // never moves under a host that reads it meanwhile

    sys::CriticalSection parameterLock; // guards the two below and all that is in the kernels
    std::vector<bool> dirtyFlags;
    Kernels kernels; // one entry for each channel that the record declares, in and out
};

} // namespace limiter
