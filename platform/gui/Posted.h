#pragma once

#include "platform/system/CriticalSection.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace gui {

/// Carries the latest value of something from any thread to the GUI thread. The lock is held only to move the value.
template <typename Value>
class Posted
{
public:
    /// [any thread] Replaces a value that has not been taken yet.
    void post(Value value)
    {
        const std::scoped_lock guard(lock);
        latest = std::move(value);
    }

    /// [GUI thread] The value posted since the last call, if any.
    std::optional<Value> take()
    {
        const std::scoped_lock guard(lock);
        return std::exchange(latest, std::nullopt);
    }

private:
    sys::CriticalSection lock;
    std::optional<Value> latest;
};

/// The same for the value of each parameter, without a lock, because automation comes from the audio thread.
class PostedParameters
{
public:
    explicit PostedParameters(int count) : slots(static_cast<std::size_t>(count)) {}

    int size() const { return static_cast<int>(slots.size()); }

    /// [any thread] An index that is no parameter's is ignored.
    void post(int index, float value)
    {
        if (index < 0 || index >= size())
            return;
        Slot& slot = slots[static_cast<std::size_t>(index)];
        slot.value = value;
        slot.fresh = true;
    }

    /// [GUI thread] The value posted for a parameter since the last call, if any.
    std::optional<float> take(int index)
    {
        Slot& slot = slots.at(static_cast<std::size_t>(index));
        return slot.fresh.exchange(false) ? std::optional(slot.value.load()) : std::nullopt;
    }

private:
    struct Slot
    {
        std::atomic<float> value = 0.0f;
        std::atomic<bool> fresh = false;
    };

    std::vector<Slot> slots;
};

} // namespace gui
