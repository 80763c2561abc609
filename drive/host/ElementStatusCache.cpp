#include "drive/host/ElementStatusCache.h"

namespace drive {
namespace {

/// The byte of a magazine's record that tells how many slots it holds.
constexpr std::size_t kMagazineSizeOffset = 12;

} // namespace

void ElementStatusCache::Allocate(const TJukeBoxInfo& info, std::size_t drives)
{
    for (const TElementRecord& magazine : info.Magazines.Records())
        slotBase += magazine[kMagazineSizeOffset];
    driveCount = drives;
    statusCache.assign(slotBase + driveCount + info.ImportExports.Count + info.Slots.Count, ElementStatus::Unknown);
}

ElementStatus ElementStatusCache::Recall(TElementAddress element) const
{
    const auto entry = EntryOf(element);
    return entry ? statusCache[*entry] : ElementStatus::Unknown;
}

void ElementStatusCache::Remember(TElementAddress element, ElementStatus status)
{
    const auto entry = EntryOf(element);
    if (!entry || statusCache[*entry] == status)
        return;
    StatusChanging(element);
    statusCache[*entry] = status;
}

std::optional<std::size_t> ElementStatusCache::EntryOf(TElementAddress element) const
{
    const auto behind = [&](std::size_t base) {
        const std::size_t entry = base + IndexOf(element);
        return entry < statusCache.size() ? std::optional(entry) : std::nullopt;
    };
    switch (TypeOf(element)) {
    case ElementType::Slot:
        return behind(0);
    case ElementType::Drive:
        return behind(slotBase);
    case ElementType::ImportExport:
        return behind(slotBase + driveCount);
    }
    return std::nullopt;
}

} // namespace drive
