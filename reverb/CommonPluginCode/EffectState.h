#pragma once

#include "reverb/CommonPluginCode/ProgramData.h"

#include <cstdint>

namespace reverb {

/// What the preset bar knows of the A/B compare. The effect only keeps it while the editor is closed.
struct ABState
{
    /// A slot is clean while it matches the preset that it came from.
    std::array<bool, 2> clean{true, true};
    /// 0 is A and 1 is B.
    int currentSlot = 0;

    bool operator==(const ABState&) const = default;
};

struct ChannelCounts
{
    int inputs = 0;
    int outputs = 0;

    bool operator==(const ChannelCounts&) const = default;
};

/// How things stood when processing was last started.
struct ProcessSetup
{
    /// Counts the starts.
    std::uint32_t revision = 0;
    float sampleRate = 0;
    ParameterValues values{};
};

/// For each parameter, how often it has been set. Setting one to the value that it has counts too: that can be heard.
using ParameterRevisions = std::array<std::uint32_t, kParameterCount>;

/// All that the host's threads, the editor and the audio thread have to agree on. They share it through a SharedState.
struct EffectState
{
    CProgramData& program() { return programs[currentProgram]; }
    const CProgramData& program() const { return programs[currentProgram]; }

    /// Has the audio thread apply every parameter of the current program.
    void applyProgram()
    {
        for (std::uint32_t& revision : revisions)
            ++revision;
    }

    /// The same for a program that has just been selected or loaded, and is now what edits are compared with.
    void adoptProgram()
    {
        applyProgram();
        currentReference = program().getValues();
    }

    void storeCurrentInSlot() { otherState = program(); }

    ProgramBank programs;
    int currentProgram = 0;
    ParameterRevisions revisions{};

    /// The A/B compare: what each slot started from, and what a swap brings back.
    ParameterValues currentReference{};
    ParameterValues otherReference{};
    CProgramData otherState;
    ABState abState;

    ChannelCounts channels;
    ProcessSetup setup;
};

} // namespace reverb
