#pragma once

namespace reverb {

/// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). It starts as the identity.
struct Biquad
{
    double b0 = 1;
    double b1 = 0;
    double b2 = 0;
    double a1 = 0;
    double a2 = 0;

    bool operator==(const Biquad&) const = default;
};

/// The bands of the equaliser, in the order that the signal passes them.
enum class EqPosition
{
    Lf,
    Lmf,
    Mf,
    Hmf,
    Hf,
};

inline constexpr EqPosition kEqPositions[] = {EqPosition::Lf, EqPosition::Lmf, EqPosition::Mf, EqPosition::Hmf,
                                              EqPosition::Hf};
inline constexpr int kEqBandCount = 5;

/// The shape of a band, numbered as the Type parameters number it. The three middle bands are always a bump.
enum class EqType
{
    Bump = 1,
    Roll = 2,
    Shelf = 3,
};

/// What the user sets on one band.
struct EqSettings
{
    double frequency = 100;
    double q = 0.5;
    double gainDb = 0;
    bool in = false;
    EqType type = EqType::Bump;
};

/// The band's filter. It is the identity when the band is out, and when the settings give no finite, stable filter,
/// as they may with a frequency beyond half the sample rate.
Biquad designBand(EqPosition position, const EqSettings& settings, double sampleRate);

} // namespace reverb
