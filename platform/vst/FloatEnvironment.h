#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace vst {

/// For the length of a call from the host: rounding to nearest with no exception trapping, whatever the host
/// prefers for itself. The host's settings come back afterwards.
class FloatEnvironment
{
public:
    enum class Denormals
    {
        Keep,
        Flush, ///< for audio, where a decaying signal would otherwise slow the processor down
    };

    explicit FloatEnvironment(Denormals denormals = Denormals::Keep) : hostSse(_mm_getcsr()), hostX87(x87Control())
    {
        _mm_setcsr(denormals == Denormals::Flush ? kSseDefault | _MM_FLUSH_ZERO_ON : kSseDefault);
        setX87Control(kX87Default);
    }

    ~FloatEnvironment()
    {
        setX87Control(hostX87);
        _mm_setcsr(hostSse);
    }

    FloatEnvironment(const FloatEnvironment&) = delete;
    FloatEnvironment& operator=(const FloatEnvironment&) = delete;

private:
    static constexpr unsigned kSseDefault = _MM_MASK_MASK;
    static constexpr std::uint16_t kX87Default = 0x037F;

    // Our own arithmetic is SSE2, but the 32-bit maths library runs on the x87 unit.
    static std::uint16_t x87Control()
    {
        std::uint16_t control = 0;
        asm volatile("fnstcw %0" : "=m"(control));
        return control;
    }

    static void setX87Control(std::uint16_t control)
    {
        // A flag left raised would trap as soon as the new control word unmasked it.
        if (control != x87Control())
            asm volatile("fnclex; fldcw %0" : : "m"(control) : "memory");
    }

    unsigned hostSse;
    std::uint16_t hostX87;
};

} // namespace vst
