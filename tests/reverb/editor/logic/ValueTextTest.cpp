#include "reverb/editor/logic/ValueText.h"

#include "reverb/effect/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace reverb {
namespace {

TEST(ValueText, ShowsAboutThreeFiguresAndTheUnit)
{
    const ParameterDescriptor bipolar{"", "", Unit::Plain, 0, -200, 200, Curve::Linear};
    const std::tuple<int, float, const char*> cases[] = {
        {Parameter::LfGain, 0.004f, "0.0 dB"},
        {Parameter::LfGain, 5.25f, "+5.25 dB"},
        {Parameter::LfGain, -12.34f, "-12.3 dB"},
        {Parameter::InputGain, -144, "-144 dB"},
        {Parameter::LfFreq, 99.9f, "99.9 Hz"},
        {Parameter::LfFreq, 100, "100 Hz"},
        {Parameter::ReverbTime, 0.332f, "0.33 s"},
        {Parameter::ReverbTime, 10, "10.0 s"},
        {Parameter::Dispersion, 0, "0 %"},
        {Parameter::Dispersion, -73.24f, "-73.2 %"},
        {Parameter::Dispersion, -100, "-100 %"},
        {Parameter::EarlyWidth, 129.6f, "130 %"},
        {Parameter::EarlySize, 6.08f, "6.1 m"},
        {Parameter::CompDelay, 1.4f, "1.4 X"},
        {Parameter::WetDry, 0.009f, "0.0"},
        {Parameter::LfQ, 2.828f, "2.83"},
        {Parameter::LfQ, 16, "16.0"},
    };
    for (const auto& [index, value, text] : cases)
        EXPECT_EQ(formatFieldValue(value, parameterRow(index)), text);
    EXPECT_EQ(formatFieldValue(123.4f, bipolar), "+123");
}

TEST(ValueText, NormalisingUndoesTheMappingOfEveryParameter)
{
    std::vector<ParameterDescriptor> rows{{"Ratio", "", Unit::Ratio, 0, 1, 1000, Curve::Reciprocal},
                                          {"Falling ratio", "", Unit::Ratio, 0, 1000, 1, Curve::Reciprocal}};
    for (int index = 0; index < kParameterCount; ++index) {
        if (!parameterRow(index).isSwitch())
            rows.push_back(parameterRow(index));
    }
    for (const ParameterDescriptor& row : rows) {
        for (const float value : {0.01f, 0.3f, 0.5f, 0.77f, 0.99f})
            EXPECT_NEAR(normaliseParameterValue(mapNormalisedValue(value, row), row), value, 1e-5) << row.name;
    }
    EXPECT_NEAR(normaliseParameterValue(0.01, parameterRow(Parameter::ReverbTime)), 0.00495, 1e-6);
    EXPECT_NEAR(normaliseParameterValue(10, parameterRow(Parameter::ReverbTime)), 0.99505, 1e-6);
}

TEST(ValueText, ReadsTheDecimalNumberThatATextBeginsWith)
{
    const std::tuple<int, const char*, float> cases[] = {
        {Parameter::InputGain, "-3", -3},   {Parameter::InputGain, "3", -3},    {Parameter::LfGain, " +4.5 dB", 4.5f},
        {Parameter::LfGain, "-1e999", -20}, {Parameter::HfFreq, "1.2e4", 12e3}, {Parameter::HfFreq, "-5", 2000},
        {Parameter::Dispersion, "0x10", 0}, {Parameter::Dispersion, "inf", 0},  {Parameter::Dispersion, "nan", 0},
        {Parameter::Dispersion, "", 0},
    };
    for (const auto& [index, text, real] : cases) {
        const ParameterDescriptor& row = parameterRow(index);
        EXPECT_NEAR(mapNormalisedValue(textToValue(text, row), row), real, 0.01) << text;
    }
}

TEST(ValueText, NoTextGivesAnyParameterAValueOutsideItsRange)
{
    for (int index = 0; index < kParameterCount; ++index) {
        for (const char* text : {"nan", "-NAN(1)", "-inf", "1e999", "-1e999", "1e-999", "0", "-0", "-1", ".", "\xFF"}) {
            const float value = textToValue(text, parameterRow(index));
            EXPECT_TRUE(value >= 0 && value <= 1) << parameterRow(index).name << ": " << text;
        }
        EXPECT_EQ(normaliseParameterValue(NAN, parameterRow(index)), 0);
    }
}

} // namespace
} // namespace reverb
