#pragma once

#include "platform/vst/AudioEffectX.h"
#include "reverb/CommonPluginCode/ChunkImage.h"
#include "reverb/CommonPluginCode/EffectEditor.h"
#include "reverb/CommonPluginCode/EffectState.h"
#include "reverb/CommonPluginCode/ParameterDescriptor.h"
#include "reverb/CommonPluginCode/SharedState.h"

#include <atomic>

namespace reverb {

/// All of an effect but its sound: life cycle, channels, bypass, programs, chunks, preset files and A/B compare.
///
/// Any thread may read and change parameters, programs and presets at any time. A change is made to the shared
/// EffectState in one step; the audio thread looks at that state once, at the start of each block, and brings the
/// subclass's signal code up to date. No other thread ever touches the signal code, and nobody takes a lock.
class CValmereAudioEffectX : public vst::AudioEffectX
{
public:
    /// Takes an object that is both a vst::AEffEditor and an EffectEditor, before the host gets the record.
    template <class Editor>
    void attachEditor(std::unique_ptr<Editor> newEditor)
    {
        editor = newEditor.get();
        setEditor(std::move(newEditor));
    }

    // Life cycle and errors (LifeCycle.cpp)
    void open() override;
    void close() override;
    void resume() override;
    void suspend() override;
    void setSampleRate(float rate) override;
    void setBlockSize(int size) override;
    bool setBypass(bool bypass) override;
    bool isReady() const { return setupOk; }

    /// [GUI thread] Shows an error that the audio thread has met, once for each resume.
    void reportPendingError();

    // Two settings that the editor keeps for the effect.
    void setNoLatencyMode(bool on);
    bool getNoLatencyMode() const { return noLatencyMode; }
    /// The state travels in chunks in either mode.
    void setBackwardCompatibilityMode(bool /*on*/) { programsAreChunks(); }

    // Audio (Processing.cpp). A block that lacks the buffer of a channel in use is left out.
    void processReplacing(float** inputs, float** outputs, int frames) override;
    void process(float** inputs, float** outputs, int frames) override;

    /// False when the effect is running, not bypassed, and has been given no block since the last call.
    bool checkProcessActivity();

    // What the host may ask (HostQueries.cpp)
    std::string getVendorString() const override { return "Corvane Valmere"; }
    vst::CanDo canDo(std::string_view feature) const override;
    bool getInputProperties(int pin, vst::VstPinProperties& properties) override;
    bool getOutputProperties(int pin, vst::VstPinProperties& properties) override;
    int beginLoadBank() override;
    int beginLoadProgram() override { return beginLoadBank(); }

    // Parameters (Parameters.cpp). An index that is not a parameter, and a NaN, are ignored.
    void setParameter(int index, float value) override;
    void setParameterAutomated(int index, float value) override;
    float getParameter(int index) const override;
    vst::Text getParameterName(int index) const override;
    vst::Text getParameterLabel(int index) const override;
    vst::Text getParameterDisplay(int index) const override;
    bool getParameterProperties(int index, vst::VstParameterProperties& properties) const override;

    /// Between these the user has hold of the parameter, and the host's setParameter is ignored.
    bool beginEdit(int index) override;
    bool endEdit(int index) override;

    /// The row that describes a parameter at present, which may depend on other parameters. The index must be valid.
    const ParameterDescriptor& getParameterDescriptor(int index) const;
    /// The value in the unit of that row.
    float getRealParameterValue(int index) const;
    /// The normalised value that the current A/B slot started from.
    float getReferenceValue(int index) const;

    // Programs and the A/B compare (Programs.cpp)
    void setProgram(int program) override;
    int getProgram() const override { return state.read()->currentProgram; }
    void setProgramName(std::string_view name) override;
    std::string getProgramName() const override;
    vst::Text getProgramNameAt(int program) const override;
    bool copyCurrentProgramTo(int destination) override;

    void swapABSlots();
    void copyToOtherSlot();
    void setABState(const ABState& abState);
    ABState getABState() const { return state.read()->abState; }

    // Chunks and preset files (Presets.cpp). A failure changes nothing, and says why in errorText.
    std::span<std::byte> getChunk(bool isPreset) override;
    bool setChunk(std::span<const std::byte> chunk, bool isPreset) override;

    enum class LoadResult
    {
        Loaded,
        Cancelled,
        Refused,
    };

    /// Saves the current program, which takes the file's name.
    bool savePresetFile(const std::string& path, std::string& errorText);
    /// Asks the user before it loads a file of a newer version. Only a refusal sets the error text.
    LoadResult loadPresetFile(const std::string& path, std::string& errorText);
    static bool deletePresetFile(const std::string& path);

protected:
    /// 0 is success. Every other code but these two is shown to the user as a fatal error.
    using ErrorCode = int;
    static constexpr ErrorCode kNoError = 0;
    static constexpr ErrorCode kDeclinedToOpen = -1;
    static constexpr ErrorCode kAlreadyShown = -2;

    /// The host's buffers for one block. A single input is given twice, and so is a single output.
    struct AudioBlock
    {
        bool hasEveryBuffer() const { return inputs[0] && inputs[1] && outputs[0] && outputs[1]; }

        std::array<const float*, 2> inputs;
        std::array<float*, 2> outputs;
        int frames;
        bool replacing;
    };

    CValmereAudioEffectX(vst::HostCallback host, const ImageFormat& imageFormat, const ProgramBank& programs,
                         int minChannels);

    /// The row for a parameter when the parameters have these values.
    virtual const ParameterDescriptor& describeParameter(int index, const ParameterValues& values) const = 0;
    /// A text for a parameter whose value is shown as a word.
    virtual vst::Text getParameterDisplayText(int index, const ParameterValues& values) const = 0;

    /// Whether the effect can run with so many channels.
    virtual ErrorCode checkSetup(int /*channels*/, bool /*opening*/) { return kNoError; }
    /// Called by each resume that passes the check, on its thread.
    virtual void initProcessing(int outputs) = 0;
    virtual void updateLatency() = 0;
    /// Called on the thread that set the parameter, once the effect is open.
    virtual void parameterChanged(int index) = 0;

    // [audio thread] Before a block: a restart if there has been a resume, then each parameter that has been set.
    virtual void restartAudio(const ProcessSetup& setup, ChannelCounts channels) = 0;
    virtual void applyParameter(int index, const ParameterValues& values) = 0;
    virtual ErrorCode processAudio(const AudioBlock& block) = 0;

    ParameterValues currentValues() const { return state.read()->program().getValues(); }
    bool isProcessing() const { return active && !bypassed; }

    /// Makes a call on the editor, if there is one.
    template <class Call, class... Arguments>
    void tellEditor(Call call, Arguments... arguments)
    {
        if (editor)
            (editor->*call)(arguments...);
    }

    /// Has the editor, if there is one, show a parameter's value.
    void showParameter(int index);

private:
    struct HostIdentity
    {
        std::string product;
        int interfaceVersion;
        std::string vendor;
        int vendorVersion;
    };

    void restartIfActive();
    ChannelCounts negotiateChannels();
    void reportFatalError(ErrorCode code);

    void processBlock(float** inputs, float** outputs, int frames, bool replacing);
    void checkHostBuffers(float** inputs, float** outputs);
    void takeUpChanges(const EffectState& latest);
    static void processBypass(const AudioBlock& block, int outputs);

    ChannelCounts renegotiateChannels();
    bool getPinProperties(int pinCount, int pin, vst::VstPinProperties& properties, bool isOutput) const;

    bool setParameterInternal(int index, float value);
    void announceParameter(int index);
    void announceProgram();
    void announceCleanProgram();

    LoadResult loadPresetData(std::span<const std::byte> image);
    LoadResult loadBankData(std::span<const std::byte> image);

    const ImageFormat imageFormat;
    const HostIdentity hostIdentity;
    const int minChannels;
    std::atomic<int> maxChannels;
    EffectEditor* editor = nullptr;

    SharedState<EffectState> state;
    std::array<std::atomic<bool>, kParameterCount> editing{};

    std::atomic<bool> opened = false;
    std::atomic<bool> setupOk = false;
    std::atomic<bool> active = false;
    std::atomic<bool> bypassed = false;
    std::atomic<bool> rateChanged = false;
    std::atomic<bool> noLatencyMode = false;
    std::atomic<bool> firstProcessPending = false;
    std::atomic<bool> processedSinceCheck = false;
    std::atomic<bool> errorReported = false;
    std::atomic<ErrorCode> pendingError = kNoError;

    // [audio thread] How far the signal code has been brought up to date.
    std::uint32_t appliedSetup = 0;
    ParameterRevisions appliedRevisions{};

    // The host reads a chunk from these after getChunk has returned.
    PresetImage presetChunk{};
    BankImage bankChunk{};
};

} // namespace reverb
