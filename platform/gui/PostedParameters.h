#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

namespace gui {

/// Carries the latest value of each parameter from any thread to the GUI thread. It takes no lock, because automation
/// comes from the audio thread.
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
