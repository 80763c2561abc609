#pragma once

#include "drive/host/JukeLibrary.h"

#include <vector>

namespace drive {

constexpr ElementType TypeOf(TElementAddress element)
{
    return static_cast<ElementType>(element >> kElementTypeShift);
}

constexpr std::uint32_t IndexOf(TElementAddress element)
{
    return element & kElementIndexMask;
}

/// The status that each element of a changer had when it was last asked: first the slots of all magazines, then the
/// drives, then the import/export slots.
class ElementStatusCache
{
protected:
    ElementStatusCache() = default;
    ~ElementStatusCache() = default;

    /// Makes room for the changer's elements, all of them Unknown.
    void Allocate(const TJukeBoxInfo& info, std::size_t drives);

    ElementStatus Recall(TElementAddress element) const;
    void Remember(TElementAddress element, ElementStatus status);

private:
    /// Called while `Recall` still yields the old status.
    virtual void StatusChanging(TElementAddress element) = 0;

    std::optional<std::size_t> EntryOf(TElementAddress element) const;

    std::size_t slotBase = 0;
    std::size_t driveCount = 0;
    std::vector<ElementStatus> statusCache;
};

} // namespace drive
