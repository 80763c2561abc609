#include "tests/drive/writers/VendorWriter/LayoutReport.h"

#include <sstream>

namespace support {
namespace {

using namespace drive;

std::string describe(const TDiscLayout& layout)
{
    std::ostringstream text;
    text << +layout.SessionCount << " sessions, status " << +layout.DiscStatus << ", type " << +layout.DiscType
         << ", capacity " << layout.Capacity << ", next " << layout.NextWritable << ", free " << layout.FreeBlocks;
    if (layout.LastLeadIn != -1)
        text << ", lead-in " << std::hex << layout.LastLeadIn;
    if (layout.Erasable)
        text << ", erasable";
    if (layout.UpcValid)
        text << ", " << std::string(layout.Upc.begin(), layout.Upc.end());
    return text.str();
}

std::string describe(const TTrackEntry& track)
{
    std::ostringstream text;
    text << +track.Number << " in " << +track.Session << ", control " << +track.Control << ", kind "
         << static_cast<int>(track.Kind) << ", status " << +track.Status << ", " << track.Start << " + "
         << track.Length;
    if (track.PreGap != kGapUnknown || track.PostGap != kGapUnknown)
        text << ", gaps " << track.PreGap << " and " << track.PostGap;
    if (track.IsrcValid)
        text << ", " << std::string(track.Isrc.begin(), std::ranges::find(track.Isrc, '\0'));
    return text.str();
}

} // namespace

std::vector<std::string> readLayout(const VendorRig& rig, std::uint32_t flags, Result expected)
{
    TDiscLayout layout{};
    EXPECT_EQ(rig->ReadDiscLayout(&layout, flags), expected);
    std::vector<std::string> lines{describe(layout)};
    for (std::uint8_t number = 1; number <= layout.TrackCount; ++number) {
        TTrackEntry track{};
        rig->GetTrackInfo(number, &track, 0);
        lines.push_back(describe(track));
    }
    return lines;
}

std::vector<std::string> layoutFrom(Maker maker, const std::string& dialogue, std::uint32_t flags,
                                    const RegistryValues& values, Result expected)
{
    VendorRig rig(maker, values);
    rig.expect("3 x 00 00 00 00 00 00\n" + dialogue);
    return readLayout(rig, flags, expected);
}

} // namespace support
