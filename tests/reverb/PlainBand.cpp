#include "tests/reverb/PlainBand.h"

#include <algorithm>
#include <cmath>

namespace reverb::plain {
namespace {

using Real = long double;
using std::pow, std::sqrt, std::tan;

constexpr std::array<Real, 5> kIdentity = {1, 0, 0, 0, 0};

Real sq(Real x)
{
    return x * x;
}

std::array<Real, 5> boostOrCut(bool cut, Real g1, Real w2, Real a, Real b)
{
    const Real poleA = cut ? b / g1 : a;
    const Real poleW2 = cut ? w2 / g1 : w2;
    const Real zeroB = cut ? a / g1 : b;
    const Real zeroG1 = cut ? 1 / g1 : g1;
    const Real n = 1 / (1 + poleW2 + poleA);
    return {(poleW2 + zeroG1 + zeroB) * n, 2 * (poleW2 - zeroG1) * n, (poleW2 + zeroG1 - zeroB) * n,
            -2 * (1 - poleW2) * n, (1 + poleW2 - poleA) * n};
}

} // namespace

Band::Coefficients Band::peak(Real g, bool cut) const
{
    const Real w0 = static_cast<Real>(frequency) / rate * 6.2831853071796;
    const Real t = type == Low ? w0 / 2 : tan(w0 / 2);
    const Real qPrime = q / sqrt(g), qq = sq(qPrime), g2 = sq(g);
    const Real y = sq(sq(w0) - 9.8696044010894) * qq * g;
    const Real g1sq = (g2 * sq(w0) * 9.8696044010894 + y) / (sq(w0) * 9.8696044010894 + y), g1 = sqrt(g1sq);
    Real gb = g, bw = w0 / qPrime;
    const Real e = w0 / 2 + 1.5707963267949;
    if (e < (sqrt(4 * qq + 1) + 1) * bw * 0.5) {
        const Real y2 = sq(sq(e) - sq(w0)) * qq * g;
        gb = (sq(e) * g2 * sq(w0) + y2) / (sq(e) * sq(w0) + y2);
        bw = e - sq(w0) / e;
    }
    if (g2 - gb <= 0 || gb - g1sq <= 0)
        return kIdentity;
    const Real w2 = sqrt((g2 - g1sq) / (g2 - 1)) * sq(t);
    const Real db = (sqrt((gb - 1) / (gb - g1sq)) * w2 + 1) * bw * 0.5;
    const Real e1 = sq(db) * (gb - g1sq) - 2 * w2 * ((gb - g1) - sqrt((gb - g1sq) * (gb - 1)));
    const Real e2 = 2 * w2 * ((g2 - g1) - sqrt((g2 - g1sq) * (g2 - 1)));
    return boostOrCut(cut, g1, w2, sqrt((e1 + e2) / (g2 - gb)), sqrt((e1 * g2 + e2 * gb) / (g2 - gb)));
}

Band::Coefficients Band::highShelf(Real g, bool cut) const
{
    const Real w0 = static_cast<Real>(frequency) / rate * 6.2831853071796;
    const Real p = pow(g, -0.25L), x = sq(sq(p) * sq(w0)) * g;
    const Real g1 = sqrt((sq(g) * 97.40909103400327 + x) / (x + 97.40909103400327)), r = sqrt(g1);
    const Real th1 = pow((1 - g1) * g / (g1 - sq(g)), 0.25L) * w0 * p * 0.5, t1 = tan(th1), u = th1 * t1;
    const Real t2 = tan(pow((1 - r) * g / (r - sq(g)), 0.25L) * w0 * p * 0.5);
    const Real w2 = r * u, cc = u / r, iG = 1 / g1, i5 = 1 / (r * g1), d3 = 1 / (i5 - iG), d9 = 1 / (t1 * t2);
    const Real pp = sq(t1), rr = sq(t2);
    const Real b =
        sqrt(((iG * pp * sq(cc - rr) - sq(cc - pp) * rr * i5) + (rr - pp) * (sq(w2) - pp * rr) * iG * i5) * d3);
    const Real a = sqrt(((iG * rr * sq(w2 - pp) - sq(w2 - rr) * pp * i5) + (pp - rr) * (sq(cc) - pp * rr)) * d3);
    return boostOrCut(cut, g1, w2, a * d9, b * g1 * d9);
}

Band::Coefficients Band::design() const
{
    const Real k = tan(static_cast<Real>(frequency) / rate * 3.1415927);
    const auto over = [](Real b0, Real b1, Real b2, Real kd) {
        const Real d = 1 + 1.4142136 * kd + sq(kd);
        return Coefficients{b0 / d, b1 / d, b2 / d, 2 * (sq(kd) - 1) / d, (1 - 1.4142136 * kd + sq(kd)) / d};
    };
    if (type == HighPass)
        return over(1, -2, 1, k);
    if (type == LowPass)
        return over(sq(k), 2 * sq(k), sq(k), k);
    if (type == Low && shelf) {
        const Real v = std::exp(static_cast<Real>(gain) * 0.057564627), kn = v > 1 ? k * v : k;
        return over(1 + 1.4142136 * kn + sq(kn), 2 * (sq(kn) - 1), 1 - 1.4142136 * kn + sq(kn), v > 1 ? k : k / v);
    }
    Real g = std::exp(static_cast<Real>(gain) * 0.1151292546497);
    if (std::abs(g - 1) < 0.0001)
        g = 1.00000001;
    return type == High && shelf ? highShelf(std::max(g, 1 / g), g < 1) : peak(std::max(g, 1 / g), g < 1);
}

void Band::recalculate()
{
    Coefficients d = in ? design() : kIdentity;
    const bool finite = std::ranges::all_of(d, [](Real value) { return std::isfinite(value); });
    if (!finite || 1 - std::abs(d[4]) < 1e-12 || 1 + d[4] - std::abs(d[3]) < 1e-12)
        d = kIdentity;

    double scale = 2.828427125 / 8;
    if (type == Mid || type == HighMid)
        scale = (type == Mid ? 1 : 0.8) / 8;
    if (type == High || type == LowPass)
        scale = type == LowPass && in ? 0.078125 / 2 : 1.25 / 32;
    for (int i = 0; i < 5; ++i)
        target[i] = static_cast<double>(d[i]) * (i < 3 ? scale : -0.5);
    rampCount = 8 * rampLength();
}

void Band::reset()
{
    s1 = s2 = {};
    c = target;
    rampCount = 0;
}

double Band::process(int channel, double u)
{
    if (!in && rampCount < 1)
        return u;
    const double y = 2 * (c[0] * u + s1[channel]);
    s1[channel] = c[3] * y + s2[channel] + c[1] * u;
    s2[channel] = c[2] * u + c[4] * y;
    if (channel == 1 && rampCount > 1) {
        --rampCount;
        for (int i = 0; i < 5; ++i)
            c[i] += ((target[i] - c[i]) + dither) * (1.0 / rampLength());
        dither = -dither;
    } else if (channel == 1 && rampCount == 1) {
        c = target;
        rampCount = 0;
    }
    return y * outputGain;
}

} // namespace reverb::plain
