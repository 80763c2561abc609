#pragma once

#include "reverb/dsp/EqDesign.h"
#include "reverb/effect/ParameterTable.h"

namespace reverb {

/// Which of its few settings Early Shape, LF Type or HF Type gives the engine at a normalised value: the shape is its
/// real value truncated, a type the nearest of the three. The editor's buttons are lit by it too.
int settingOf(int index, float normalised);

/// Reads a program's values in the terms of the engine's setters. The sound and the graphs both come from here, so
/// they cannot disagree.
class EngineValues
{
public:
    explicit EngineValues(const ParameterValues& values) : values(values) {}

    /// The argument for a parameter's setter.
    double operator[](int index) const;

    bool isOn(int index) const { return realValue(index, values) > 0; }
    int earlyShape() const { return settingOf(Parameter::EarlyShape, values[Parameter::EarlyShape]); }
    /// For LF Type and HF Type.
    EqType eqType(int index) const { return static_cast<EqType>(settingOf(index, values[index])); }
    EqSettings band(EqPosition position) const;

private:
    const ParameterValues& values;
};

} // namespace reverb
