#pragma once

// The binary interface between a VST 2.4 host and a plug-in: all that either side can see of the other.
// Every function is called with the C convention.

#include <cstddef>
#include <cstdint>

namespace vst {

/// Four characters as one number, the first in the top byte.
constexpr std::int32_t fourCharacters(const char (&text)[5])
{
    return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3];
}

constexpr std::int32_t kEffectMagic = fourCharacters("VstP");
constexpr std::int32_t kInterfaceVersion = 2400;

/// The sizes of the host's text buffers, terminator included.
constexpr std::size_t kProgramNameSize = 24;
constexpr std::size_t kHostStringSize = 256;

/// What a host can ask of a plug-in. The numbers left out are requests that our plug-ins do not serve.
enum class EffectOpcode : std::int32_t
{
    Open = 0,
    Close = 1,
    SetProgram = 2,
    GetProgram = 3,
    SetProgramName = 4,
    GetProgramName = 5,
    GetParameterLabel = 6,
    GetParameterDisplay = 7,
    GetParameterName = 8,
    SetSampleRate = 10,
    SetBlockSize = 11,
    MainsChanged = 12,
    EditorGetRect = 13,
    EditorOpen = 14,
    EditorClose = 15,
    EditorIdle = 19,
    Identify = 22,
    GetChunk = 23,
    SetChunk = 24,
    CanBeAutomated = 26,
    GetProgramNameIndexed = 29,
    CopyProgram = 30,
    GetInputProperties = 33,
    GetOutputProperties = 34,
    GetPlugCategory = 35,
    SetSpeakerArrangement = 42,
    SetBlockSizeAndSampleRate = 43,
    SetBypass = 44,
    GetEffectName = 45,
    GetVendorString = 47,
    GetProductString = 48,
    GetVendorVersion = 49,
    VendorSpecific = 50,
    CanDo = 51,
    GetTailSize = 52,
    GetParameterProperties = 56,
    GetInterfaceVersion = 58,
    EditorKeyDown = 59,
    SetEditorKnobMode = 61,
    GetSpeakerArrangement = 69,
    BeginLoadBank = 75,
    BeginLoadProgram = 76,
};

/// What our plug-ins ask of a host.
enum class HostOpcode : std::int32_t
{
    Automate = 0,
    Version = 1,
    PinConnected = 4, ///< answers 0 for a connected pin
    IOChanged = 13,   ///< the record's channel counts have changed; answers 1 when the host has taken them up
    GetInputLatency = 18,
    GetOutputLatency = 19,
    GetVendorString = 32,
    GetProductString = 33,
    GetVendorVersion = 34,
    BeginEdit = 43,
    EndEdit = 44,
};

struct AEffect;

using HostCallback = std::intptr_t (*)(AEffect*, HostOpcode, std::int32_t index, std::intptr_t value, void* pointer,
                                       float option);
using EntryFunction = AEffect* (*)(HostCallback);

/// The record through which a host drives one instance of a plug-in.
struct AEffect
{
    enum Flag : std::int32_t
    {
        HasEditor = 1 << 0,
        CanReplace = 1 << 4,
        ProgramsAreChunks = 1 << 5,
        NoTail = 1 << 9,
    };

    std::int32_t magic;
    std::intptr_t (*dispatcher)(AEffect*, EffectOpcode, std::int32_t index, std::intptr_t value, void* pointer,
                                float option);
    void (*process)(AEffect*, float** inputs, float** outputs, std::int32_t frames);
    void (*setParameter)(AEffect*, std::int32_t index, float value);
    float (*getParameter)(AEffect*, std::int32_t index);
    std::int32_t numPrograms;
    std::int32_t numParams;
    std::int32_t numInputs;
    std::int32_t numOutputs;
    std::int32_t flags;
    std::intptr_t reservedForHost[2];
    std::int32_t initialDelay;
    std::int32_t unusedQualities[2];
    float ioRatio;
    void* object;
    void* user;
    std::int32_t uniqueID;
    std::int32_t version;
    void (*processReplacing)(AEffect*, float** inputs, float** outputs, std::int32_t frames);
    void (*processDoubleReplacing)(AEffect*, double** inputs, double** outputs, std::int32_t frames);
    char reserved[56];
};

/// The editor window's extent in pixels.
struct ERect
{
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

enum class PlugCategory : std::int32_t
{
    Unknown = 0,
    Effect = 1,
    Mastering = 4,
};

enum class CanDo : std::int32_t
{
    No = -1,
    Unknown = 0,
    Yes = 1,
};

enum class ArrangementType : std::int32_t
{
    Mono = 0,
    Stereo = 1,
};

enum class SpeakerType : std::int32_t
{
    Left = 1,
    Right = 2,
};

struct VstPinProperties
{
    enum Flag : std::int32_t
    {
        Active = 1,
        Stereo = 2,
        UseSpeaker = 4,
    };

    char label[64];
    std::int32_t flags;
    ArrangementType arrangementType;
    char shortLabel[8];
    char reserved[48];
};

struct VstParameterProperties
{
    enum Flag : std::int32_t
    {
        IsSwitch = 1,
        SupportsDisplayIndex = 16,
    };

    float floatSteps[3];
    char label[64];
    std::int32_t flags;
    std::int32_t integerRangeAndSteps[4];
    char shortLabel[8];
    std::int16_t displayIndex;
    std::int16_t category;
    std::int16_t parametersInCategory;
    std::int16_t padding;
    char categoryLabel[24];
    char reserved[16];
};

struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float unused;
    char name[64];
    SpeakerType type;
    char reserved[28];
};

/// With more than eight channels the record simply goes on past its declared end.
struct VstSpeakerArrangement
{
    ArrangementType type;
    std::int32_t numChannels;
    VstSpeakerProperties speakers[8];
};

/// Those keys without a character of their own that an editor has a use for.
enum class VirtualKey : std::uint8_t
{
    None = 0,
    Back = 1,
    Tab = 2,
    Return = 4,
    Escape = 6,
    Space = 7,
    End = 9,
    Home = 10,
    Left = 11,
    Right = 13,
    Enter = 19,
    Delete = 22,
    Numpad0 = 24,
    Numpad9 = 33,
    Add = 35,
    Subtract = 37,
    Decimal = 38,
};

struct VstKeyCode
{
    std::int32_t character;
    std::uint8_t virtualKey;
    std::uint8_t modifiers;
};

/// An offset or size as 32-bit hosts and as 64-bit hosts expect it.
constexpr std::size_t byPointerSize(std::size_t in32Bits, std::size_t in64Bits)
{
    return sizeof(void*) == 4 ? in32Bits : in64Bits;
}

static_assert(sizeof(AEffect) == byPointerSize(144, 192));
static_assert(offsetof(AEffect, numPrograms) == byPointerSize(20, 40));
static_assert(offsetof(AEffect, flags) == byPointerSize(36, 56));
static_assert(offsetof(AEffect, initialDelay) == byPointerSize(48, 80));
static_assert(offsetof(AEffect, object) == byPointerSize(64, 96));
static_assert(offsetof(AEffect, uniqueID) == byPointerSize(72, 112));
static_assert(offsetof(AEffect, processReplacing) == byPointerSize(80, 120));
static_assert(sizeof(ERect) == 8 && sizeof(VstKeyCode) == 8);
static_assert(sizeof(VstPinProperties) == 128 && offsetof(VstPinProperties, shortLabel) == 72);
static_assert(sizeof(VstParameterProperties) == 152 && offsetof(VstParameterProperties, flags) == 76 &&
              offsetof(VstParameterProperties, shortLabel) == 96 &&
              offsetof(VstParameterProperties, displayIndex) == 104);
static_assert(sizeof(VstSpeakerProperties) == 112 && offsetof(VstSpeakerProperties, type) == 80);
static_assert(sizeof(VstSpeakerArrangement) == 904);

} // namespace vst
