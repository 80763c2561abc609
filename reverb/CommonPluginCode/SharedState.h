#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>

namespace reverb {

/// A value that any number of threads read and change, with no lock and no allocation.
///
/// A published version never changes. A writer edits a copy in a spare slot and publishes it with one atomic exchange,
/// starting again if another writer came first. So every change is seen whole or not at all, and reading never waits.
/// A writer waits only while all the slots are held, which takes some sixteen threads in here at once.
template <class Value>
class SharedState
{
    static_assert(std::is_trivially_copyable_v<Value>);

    // `latest` holds a slot number, and above it the count of snapshots taken of that slot. Each slot counts its own
    // snapshots down as they end, and is credited with that count when a newer version replaces it. It is therefore
    // back at 0, and spare, exactly when it has been replaced and its last snapshot has ended. The counts may wrap.
    static constexpr std::uint32_t kSlotCount = 32;
    static constexpr std::uint32_t kOneSnapshot = kSlotCount;
    static constexpr std::uint32_t kClaimed = 1;

    struct Slot
    {
        Value value;
        std::atomic<std::uint32_t> holds = 0;
    };

public:
    /// One version, which stays as it is for as long as this object lives.
    class Snapshot
    {
    public:
        ~Snapshot() { slot.holds -= kOneSnapshot; }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        const Value& operator*() const { return slot.value; }
        const Value* operator->() const { return &slot.value; }

    private:
        friend SharedState;
        explicit Snapshot(Slot& slot) : slot(slot) {}

        Slot& slot;
    };

    explicit SharedState(const Value& initial) { slots[claimSlot()].value = initial; }

    Snapshot read() const { return Snapshot(slots[latest.fetch_add(kOneSnapshot) % kSlotCount]); }

    /// Publishes what `change` makes of the latest version. It may be called more than once, each time with a fresh
    /// copy, so it must have no other effect, and it must not throw.
    template <class Change>
    void update(const Change& change)
    {
        const std::uint32_t draft = claimSlot();
        for (;;) {
            const Snapshot original = read();
            slots[draft].value = *original;
            change(slots[draft].value);
            if (replace(original.slot, draft))
                return;
        }
    }

private:
    std::uint32_t claimSlot()
    {
        for (std::uint32_t slot = 0;; slot = (slot + 1) % kSlotCount) {
            std::uint32_t spare = 0;
            if (slots[slot].holds.compare_exchange_strong(spare, kClaimed))
                return slot;
        }
    }

    /// False when the original is no longer the latest. The caller's snapshot keeps its slot from being used again.
    bool replace(Slot& original, std::uint32_t draft)
    {
        std::uint32_t seen = latest;
        while (&slots[seen % kSlotCount] == &original) {
            if (latest.compare_exchange_weak(seen, draft)) {
                original.holds += seen - seen % kSlotCount - kClaimed;
                return true;
            }
        }
        return false;
    }

    mutable std::array<Slot, kSlotCount> slots;
    mutable std::atomic<std::uint32_t> latest = 0;
};

} // namespace reverb
