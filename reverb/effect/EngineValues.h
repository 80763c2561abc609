#pragma once

#include "reverb/dsp/EqDesign.h"
#include "reverb/effect/ParameterTable.h"

namespace reverb {

/// Reads a program's values in the terms of the engine's setters. The sound and the graphs both come from here, so
/// they cannot disagree.
class EngineValues
{
public:
    explicit EngineValues(const ParameterValues& values) : values(values) {}

    /// The argument for a parameter's setter.
    double operator[](int index) const;

    bool isOn(int index) const { return realValue(index, values) > 0; }
    int earlyShape() const { return static_cast<int>(realValue(Parameter::EarlyShape, values)); }
    /// For LF Type and HF Type: the nearest of the three.
    EqType eqType(int index) const;
    EqSettings band(EqPosition position) const;

private:
    const ParameterValues& values;
};

} // namespace reverb
