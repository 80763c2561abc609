#pragma once

namespace limiter {

/// The host's parameter indices, which are also the tags of the editor's controls.
enum Parameter : int
{
    kType,
    kRecovery,
    kHold,
    kOutput,
    kParameterCount,
};

/// The values of kType.
enum Type : int
{
    kCompressor,
    kLimiter,
};

/// kRecovery runs from 1 to this.
constexpr int kSlowestRecovery = 6;

} // namespace limiter
