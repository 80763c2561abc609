#include "platform/vst/AudioEffect.h"

#include "platform/vst/FloatEnvironment.h"
#include "platform/vst/Text.h"

#include <type_traits>
#include <utility>

namespace vst {
namespace {

constexpr float kLowestSampleRate = 1;
constexpr float kHighestSampleRate = 1e7f;
constexpr std::int32_t kIdentity = fourCharacters("NvEf");

using Denormals = FloatEnvironment::Denormals;

/// Runs one call from the host on the record's effect. A call that throws answers 0.
template <class Call>
auto guarded(AEffect* record, Denormals denormals, Call call) noexcept
{
    using Result = std::invoke_result_t<Call, AudioEffect&>;
    if (!record)
        return Result();
    const FloatEnvironment environment(denormals);
    try {
        return call(*static_cast<AudioEffect*>(record->object));
    } catch (...) {
        return Result();
    }
}

} // namespace

/// The functions in the AEffect record.
struct AudioEffect::Calls
{
    static std::intptr_t dispatcher(AEffect* record, EffectOpcode opcode, std::int32_t index, std::intptr_t value,
                                    void* pointer, float option)
    {
        return guarded(record, Denormals::Keep, [&](AudioEffect& effect) -> std::intptr_t {
            if (opcode != EffectOpcode::Close)
                return effect.dispatch({opcode, index, value, pointer, option});
            destroy(std::unique_ptr<AudioEffect>(&effect));
            return 1;
        });
    }

    static void destroy(std::unique_ptr<AudioEffect> effect)
    {
        if (effect->editor)
            effect->dispatchToEditor({EffectOpcode::EditorClose});
        effect->close();
    }

    template <auto Process>
    static void process(AEffect* record, float** inputs, float** outputs, std::int32_t frames)
    {
        if (inputs && outputs && frames >= 0)
            guarded(record, Denormals::Flush, [&](AudioEffect& effect) { (effect.*Process)(inputs, outputs, frames); });
    }

    static void setParameter(AEffect* record, std::int32_t index, float value)
    {
        guarded(record, Denormals::Keep, [&](AudioEffect& effect) { effect.setParameter(index, value); });
    }

    static float getParameter(AEffect* record, std::int32_t index)
    {
        return guarded(record, Denormals::Keep, [&](AudioEffect& effect) { return effect.getParameter(index); });
    }
};

AudioEffect::AudioEffect(HostCallback host, int programCount, int parameterCount) : host(host)
{
    record.magic = kEffectMagic;
    record.dispatcher = Calls::dispatcher;
    record.process = Calls::process<&AudioEffect::process>;
    record.processReplacing = Calls::process<&AudioEffect::processReplacing>;
    record.setParameter = Calls::setParameter;
    record.getParameter = Calls::getParameter;
    record.numPrograms = programCount;
    record.numParams = parameterCount;
    record.ioRatio = 1;
    record.object = this;
    record.version = 1;
}

void AudioEffect::setEditor(std::unique_ptr<AEffEditor> newEditor)
{
    editor = std::move(newEditor);
    record.flags = editor ? record.flags | AEffect::HasEditor : record.flags & ~AEffect::HasEditor;
}

void AudioEffect::setParameterAutomated(int index, float value)
{
    setParameter(index, value);
    callHost(HostOpcode::Automate, index, 0, nullptr, value);
}

int AudioEffect::getMasterVersion()
{
    const auto version = static_cast<int>(callHost(HostOpcode::Version));
    return version != 0 ? version : 1;
}

std::intptr_t AudioEffect::callHost(HostOpcode opcode, int index, std::intptr_t value, void* pointer, float option)
{
    return host ? host(&record, opcode, index, value, pointer, option) : 0;
}

bool AudioEffect::answerText(void* buffer, const Text& text)
{
    if (!buffer || !text)
        return false;
    copyText({static_cast<char*>(buffer), text->size() + 1}, *text);
    return true;
}

bool AudioEffect::answerProgramName(void* buffer, const Text& name)
{
    return name && answerText(buffer, name->substr(0, kProgramNameSize - 1));
}

void AudioEffect::offerSampleRate(float rate)
{
    if (rate >= kLowestSampleRate && rate <= kHighestSampleRate)
        setSampleRate(rate);
}

void AudioEffect::offerBlockSize(std::intptr_t size)
{
    if (size > 0 && std::in_range<int>(size))
        setBlockSize(static_cast<int>(size));
}

std::intptr_t AudioEffect::dispatch(const Request& request)
{
    const auto& [opcode, index, value, pointer, option] = request;
    switch (opcode) {
    case EffectOpcode::Open:
        open();
        return 0;
    case EffectOpcode::MainsChanged:
        value != 0 ? resume() : suspend();
        return 0;
    case EffectOpcode::SetSampleRate:
        offerSampleRate(option);
        return 0;
    case EffectOpcode::SetBlockSize:
        offerBlockSize(value);
        return 0;
    case EffectOpcode::SetProgram:
        if (value >= 0 && value < getNumPrograms())
            setProgram(static_cast<int>(value));
        return 0;
    case EffectOpcode::GetProgram:
        return getProgram();
    case EffectOpcode::SetProgramName:
        if (pointer)
            setProgramName(static_cast<const char*>(pointer));
        return 0;
    case EffectOpcode::GetProgramName:
        answerProgramName(pointer, getProgramName());
        return 0;
    case EffectOpcode::GetParameterName:
        answerText(pointer, getParameterName(index));
        return 0;
    case EffectOpcode::GetParameterLabel:
        answerText(pointer, getParameterLabel(index));
        return 0;
    case EffectOpcode::GetParameterDisplay:
        answerText(pointer, getParameterDisplay(index));
        return 0;
    case EffectOpcode::GetChunk: {
        if (!pointer)
            return 0;
        const std::span chunk = getChunk(index != 0);
        if (!chunk.empty())
            *static_cast<void**>(pointer) = chunk.data();
        return std::ssize(chunk);
    }
    case EffectOpcode::SetChunk:
        return pointer && value > 0 &&
               setChunk({static_cast<const std::byte*>(pointer), static_cast<std::size_t>(value)}, index != 0);
    case EffectOpcode::Identify:
        return kIdentity;
    default:
        return editor ? dispatchToEditor(request) : 0;
    }
}

std::intptr_t AudioEffect::dispatchToEditor(const Request& request)
{
    const auto& [opcode, index, value, pointer, option] = request;
    switch (opcode) {
    case EffectOpcode::EditorGetRect:
        if (pointer)
            *static_cast<ERect**>(pointer) = &editor->getRect();
        return pointer != nullptr;
    case EffectOpcode::EditorOpen:
        if (!pointer)
            return 0;
        if (editor->isOpen())
            editor->close();
        return editor->open(pointer);
    case EffectOpcode::EditorClose:
        if (editor->isOpen())
            editor->close();
        return 0;
    case EffectOpcode::EditorIdle:
        editor->idle();
        return 0;
    case EffectOpcode::EditorKeyDown:
        return editor->onKeyDown(
            {index, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(static_cast<int>(option))});
    case EffectOpcode::SetEditorKnobMode:
        return editor->setKnobMode(static_cast<int>(value));
    default:
        return 0;
    }
}

} // namespace vst
