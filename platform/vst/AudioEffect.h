#pragma once

#include "platform/vst/AEffEditor.h"
#include "platform/vst/AEffect.h"

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vst {

/// A text for the host. Without one, the host's buffer is left as it was.
using Text = std::optional<std::string>;

/// One request of the host's, as it reaches the dispatcher.
struct Request
{
    EffectOpcode opcode;
    std::int32_t index;
    std::intptr_t value;
    void* pointer;
    float option;
};

/// The base of every effect: it owns the AEffect record and turns the host's calls into virtual calls.
///
/// This is the boundary. Null pointers and impossible sizes stop here, no exception gets past it, and the host's
/// floating-point settings neither reach the effect nor are changed by it. The host's Close request deletes the
/// object.
class AudioEffect
{
public:
    AudioEffect(HostCallback host, int programCount, int parameterCount);
    virtual ~AudioEffect() = default;
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &record; }
    int getNumPrograms() const { return record.numPrograms; }
    int getNumParameters() const { return record.numParams; }
    bool isValidParameter(int index) const { return index >= 0 && index < record.numParams; }

    /// Must be called before the host gets the record.
    void setEditor(std::unique_ptr<AEffEditor> newEditor);
    AEffEditor* getEditor() const { return editor.get(); }

    // Life cycle
    virtual void open() {}
    virtual void close() {}
    virtual void resume() {}
    virtual void suspend() {}
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int size) { blockSize = size; }
    float getSampleRate() const { return sampleRate; }
    int getBlockSize() const { return blockSize; }

    // [audio thread] Both lists exist and `frames` is not negative. `process` is the call that adds to its outputs.
    virtual void processReplacing(float** inputs, float** outputs, int frames) = 0;
    virtual void process(float** inputs, float** outputs, int frames) = 0;

    // [any thread] Parameters, normalised to 0..1. The index is whatever the host sent.
    virtual void setParameter(int index, float value) = 0;
    virtual float getParameter(int index) const = 0;
    virtual Text getParameterName(int index) const = 0;
    virtual Text getParameterLabel(int index) const = 0;
    virtual Text getParameterDisplay(int index) const = 0;

    /// A change made in the editor: sets the parameter and lets the host record it.
    virtual void setParameterAutomated(int index, float value);

    // Programs. The host gets at most 23 characters of a name.
    virtual void setProgram(int program) { currentProgram = program; }
    virtual int getProgram() const { return currentProgram; }
    virtual void setProgramName(std::string_view name) = 0;
    virtual std::string getProgramName() const = 0;

    /// The state of the current program or of the whole bank. The bytes must outlive the call.
    virtual std::span<std::byte> getChunk(bool /*isPreset*/) { return {}; }
    virtual bool setChunk(std::span<const std::byte> /*chunk*/, bool /*isPreset*/) { return false; }

    /// The host's interface version; hosts too old to tell count as 1.
    int getMasterVersion();

protected:
    virtual std::intptr_t dispatch(const Request& request);
    std::intptr_t callHost(HostOpcode opcode, int index = 0, std::intptr_t value = 0, void* pointer = nullptr,
                           float option = 0);

    /// Writes a text and its terminator, and no more, to the host's buffer. Answers whether there were both.
    static bool answerText(void* buffer, const Text& text);
    static bool answerProgramName(void* buffer, const Text& name);

    /// Pass on the host's setting, unless no audio system could have it.
    void offerSampleRate(float rate);
    void offerBlockSize(std::intptr_t size);

    // What the record tells the host
    void setUniqueID(std::int32_t identifier) { record.uniqueID = identifier; }
    void setNumInputs(int count) { record.numInputs = count; }
    void setNumOutputs(int count) { record.numOutputs = count; }
    void setInitialDelay(int frames) { record.initialDelay = frames; }
    void canProcessReplacing() { record.flags |= AEffect::CanReplace; }
    void programsAreChunks() { record.flags |= AEffect::ProgramsAreChunks; }
    void noTail() { record.flags |= AEffect::NoTail; }

private:
    struct Calls;

    std::intptr_t dispatchToEditor(const Request& request);

    AEffect record{};
    HostCallback host;
    std::atomic<float> sampleRate = 44100;
    std::atomic<int> blockSize = 1024;
    std::atomic<int> currentProgram = 0;
    std::unique_ptr<AEffEditor> editor;
};

} // namespace vst
