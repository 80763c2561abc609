#pragma once

#include <emmintrin.h>

namespace reverb {

/// A stereo frame as delay memory stores it.
struct StoredFrame
{
    float left = 0;
    float right = 0;
};

/// The left and right value of a signal, computed side by side in one SSE2 register.
class Stereo
{
public:
    Stereo() = default;
    Stereo(double left, double right) : lanes(_mm_set_pd(right, left)) {}
    /// The same value on both sides. Implicit, so that a gain can stand in a formula as it is.
    Stereo(double both) : lanes(_mm_set1_pd(both)) {}

    static Stereo load(const float& left, const float& right)
    {
        return Stereo(_mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(&left), _mm_load_ss(&right))));
    }

    static Stereo load(const StoredFrame& frame)
    {
        return Stereo(_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadu_si64(&frame))));
    }

    /// Left first: where both are one place, the right value is what remains.
    void store(float& left, float& right) const
    {
        const __m128 narrowed = _mm_cvtpd_ps(lanes);
        _mm_store_ss(&left, narrowed);
        _mm_store_ss(&right, _mm_shuffle_ps(narrowed, narrowed, 1));
    }

    void store(StoredFrame& frame) const { _mm_storeu_si64(&frame, _mm_castps_si128(_mm_cvtpd_ps(lanes))); }

    double left() const { return lanes[0]; }
    double right() const { return lanes[1]; }
    Stereo swapped() const { return Stereo(_mm_shuffle_pd(lanes, lanes, 1)); }
    Stereo magnitude() const { return Stereo(_mm_andnot_pd(_mm_set1_pd(-0.0), lanes)); }

    /// NaN and the infinities become 0.
    Stereo finiteOrZero() const
    {
        return Stereo(_mm_and_pd(lanes, _mm_cmplt_pd(magnitude().lanes, _mm_set1_pd(__builtin_inf()))));
    }

    /// The greater value on each side. A NaN in the candidate never wins.
    Stereo raisedTo(Stereo candidate) const { return Stereo(_mm_max_pd(candidate.lanes, lanes)); }

    friend Stereo operator+(Stereo a, Stereo b) { return Stereo(a.lanes + b.lanes); }
    friend Stereo operator-(Stereo a, Stereo b) { return Stereo(a.lanes - b.lanes); }
    friend Stereo operator*(Stereo a, Stereo b) { return Stereo(a.lanes * b.lanes); }
    Stereo operator-() const { return Stereo(-lanes); }
    Stereo& operator+=(Stereo other) { return *this = *this + other; }
    Stereo& operator*=(Stereo other) { return *this = *this * other; }

private:
    explicit Stereo(__m128d lanes) : lanes(lanes) {}

    __m128d lanes{};
};

} // namespace reverb
