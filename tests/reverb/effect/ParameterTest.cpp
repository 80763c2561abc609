#include "tests/reverb/Reverb.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>

namespace reverb {
namespace {

using support::EditEvent;
using testing::ElementsAreArray;
using testing::IsEmpty;
using vst::EffectOpcode;

std::string shown(const support::PluginHost& host, int index)
{
    const std::string label = host.text(EffectOpcode::GetParameterLabel, index);
    return host.text(EffectOpcode::GetParameterDisplay, index) + (label.empty() ? "" : " " + label);
}

TEST(ReverbParameters, ANewProgramReadsAsItAlwaysHas)
{
    const auto host = loadReverb();
    std::vector<std::string> lines(kParameterCount);
    for (int index = 0; index < kParameterCount; ++index)
        lines[index] = host.text(EffectOpcode::GetParameterName, index) + ": " + shown(host, index);
    EXPECT_THAT(lines, ElementsAreArray({"Input Gain: 0.0 dB",
                                         "Separation: 75.40 %",
                                         "LF RollOff: 0.00",
                                         "Early Shape: Narrower",
                                         "Early Pos: -100.00 %",
                                         "Early Size: 6.1 m",
                                         "Early Width: 98.54 %",
                                         "Early Taper: 78.70 %",
                                         "Early FeedAlong: 53.90 %",
                                         "Early Feedback: 46.80 %",
                                         "Early Phase: In",
                                         "Early RollOff: 6.80",
                                         "Reverb Time: 0.332 S",
                                         "Overall Size: 0.54",
                                         "Dispersion: 73.20 %",
                                         "Phase Diff: 100.00 %",
                                         "Phase Mod: 67.80 %",
                                         "Late RollOff: 5.50",
                                         "Diversity: 97.70 %",
                                         "Reverb Mix: 0.47",
                                         "Tail Input: 0.14",
                                         "Early Mix: 0.98",
                                         "Wet/Dry: 1.00",
                                         "Comp Delay: 1.40 X",
                                         "Wet Only: In",
                                         "Comp Track: In",
                                         "Tab Control: Out",
                                         "LF Freq: 89.44 Hz",
                                         "LF Q: 2.83",
                                         "LF Gain: 0.0 dB",
                                         "LF In: Out",
                                         "LF Type: Bump",
                                         "LMF Freq: 134.2 Hz",
                                         "LMF Q: 2.83",
                                         "LMF Gain: 0.0 dB",
                                         "LMF In: Out",
                                         "MF Freq: 774.6 Hz",
                                         "MF Q: 2.83",
                                         "MF Gain: 0.0 dB",
                                         "MF In: Out",
                                         "HMF Freq: 3286 Hz",
                                         "HMF Q: 2.83",
                                         "HMF Gain: 0.0 dB",
                                         "HMF In: Out",
                                         "HF Freq: 6325 Hz",
                                         "HF Q: 2.83",
                                         "HF Gain: 0.0 dB",
                                         "HF In: Out",
                                         "HF Type: Bump"}));
}

TEST(ReverbParameters, ShapesAreTruncatedAndTypesAreRoundedAsTheEngineDoes)
{
    const auto host = loadReverb();
    // A real value keeps a double's precision: just below a quarter LF Type maps to 1.49999997, short of the 1.5 that
    // a float would make of it.
    const struct
    {
        int index;
        float value;
        const char* text;
    } cases[] = {
        {Parameter::EarlyShape, 0.33F, "Wide"},   {Parameter::EarlyShape, 1.0F / 3, "Square"},
        {Parameter::EarlyShape, 0.99F, "Narrow"}, {Parameter::LfType, 0.24F, "Bump"},
        {Parameter::LfType, 0.25F, "12dB Roll"},  {Parameter::LfType, std::nextafter(0.25F, 0.0F), "Bump"},
        {Parameter::HfType, 0.74F, "12dB Roll"},  {Parameter::HfType, 0.75F, "Shelf"},
    };
    for (const auto& [index, value, text] : cases) {
        host.setParameter(index, value);
        EXPECT_EQ(shown(host, index), text);
    }
}

TEST(ReverbParameters, CompTrackChangesTheMeaningOfCompDelayInItsOwnInstanceOnly)
{
    const auto metres = loadReverb();
    setParameters(metres, {{Parameter::CompDelay, 1}, {Parameter::CompTrack, 0}});
    const auto factor = loadReverb();
    setParameters(factor, {{Parameter::CompDelay, 1}, {Parameter::CompTrack, 1}});
    EXPECT_EQ(shown(metres, Parameter::CompDelay), "30.0 m");
    EXPECT_EQ(shown(factor, Parameter::CompDelay), "2.00 X");
}

TEST(ReverbParameters, ValuesAreClampedAndNonsenseIsIgnored)
{
    auto host = loadReverb();
    setParameters(host, {{Parameter::Separation, 1.5F}, {Parameter::EarlySize, -0.2F}});
    EXPECT_EQ(host.getParameter(Parameter::Separation), 1);
    EXPECT_EQ(host.getParameter(Parameter::EarlySize), 0);

    const Chunk before = chunkOf(host, Form::Bank);
    host.setParameter(Parameter::Separation, NAN);
    for (const int index : {-1, kParameterCount, kParameterCount + 1, INT_MAX, INT_MIN}) {
        host.setParameter(index, 0.5F);
        EXPECT_EQ(host.getParameter(index), 0);
        EXPECT_EQ(host.text(EffectOpcode::GetParameterName, index) + shown(host, index), "");
    }
    EXPECT_EQ(chunkOf(host, Form::Bank), before);
    EXPECT_THAT(host.takeEvents(), IsEmpty());
}

TEST(ReverbParameters, PropertiesFillTheWholeRecord)
{
    const auto host = loadReverb();
    using Record = vst::VstParameterProperties;
    for (const auto& [index, expected] :
         {std::pair{8, Record{.label = "Early FeedAlong", .flags = 16, .shortLabel = "EFeedA", .displayIndex = 8}},
          {24, Record{.label = "Wet Only", .flags = 17, .shortLabel = "Wet", .displayIndex = 24}},
          {49, Record{}}}) {
        std::vector<char> record(sizeof(Record), '?');
        EXPECT_EQ(host.dispatch(EffectOpcode::GetParameterProperties, index, 0, record.data()), index < 49);
        EXPECT_THAT(record, ElementsAreArray(reinterpret_cast<const char*>(&expected), sizeof expected));
    }
}

TEST(ReverbPrograms, SelectingOneAutomatesEveryParameterAndKeepsTheEditsOfTheOthers)
{
    auto host = loadReverb();
    const ParameterValues defaults = valuesIn(host);
    host.setParameter(Parameter::ReverbTime, 0.9F);

    host.dispatch(EffectOpcode::SetProgram, 0, 15);
    host.dispatch(EffectOpcode::SetProgram, 0, kProgramCount);
    EXPECT_EQ(host.dispatch(EffectOpcode::GetProgram), 15);
    EXPECT_EQ(host.text(EffectOpcode::GetProgramName), "Default 16");
    std::vector<EditEvent> expected(kParameterCount);
    for (int index = 0; index < kParameterCount; ++index)
        expected[index] = {vst::HostOpcode::Automate, index, defaults[index]};
    EXPECT_EQ(host.takeEvents(), expected);

    host.dispatch(EffectOpcode::SetProgram, 0, 0);
    EXPECT_EQ(host.getParameter(Parameter::ReverbTime), 0.9F);
}

TEST(ReverbPrograms, CanBeNamedAndCopied)
{
    const auto host = loadReverb();
    std::string name(30, 'n');
    host.dispatch(EffectOpcode::SetProgramName, 0, 0, name.data());
    EXPECT_EQ(host.dispatch(EffectOpcode::CopyProgram, 7), 1);
    EXPECT_EQ(host.text(EffectOpcode::GetProgramNameIndexed, 7), std::string(23, 'n'));
    for (const int program : {-1, kProgramCount}) {
        EXPECT_EQ(host.dispatch(EffectOpcode::CopyProgram, program), 0);
        EXPECT_EQ(host.dispatch(EffectOpcode::GetProgramNameIndexed, program, 0, name.data()), 0);
    }
}

} // namespace
} // namespace reverb
