#include "drive/device/recorder/CueSheetDump.h"

#include "tests/support/drive/library/Burner.h"

#include <gmock/gmock.h>

namespace {

using namespace drive;
using testing::HasSubstr;

TEST(CueSheetDump, ListsEveryField)
{
    support::CueSheet sheet({.tracks = {{TSectorMode::Audio, 300, 150, 2, {75, 90}, "ZZAB10700001"}},
                             .leavesOpen = true,
                             .writeFlags = 5,
                             .upc = "0123456789012"});
    sheet.record.StructSize = 5621;
    sheet.record.Tracks[0].StructSize = 56;
    sheet.record.Reserved0 = 7;
    sheet.record.Reserved2 = 300;
    EXPECT_EQ(DescribeCueSheet(sheet.record, "today"), R"(
================================
Cue Sheet: today
--------------------------------
StructSize     5621
NumOfTracks    1
ONP            TRUE
DiscType       0
Reserved0      7
Reserved1      0
Reserved2      300
WriteFlags     5
CDText         FALSE
UPCCode        0123456789012
-----------------------------
)"
                                                       "Tracks: "
                                                       R"(
-----------------------------
StructSize     56
TrackNr        1
SectorMode     Audio (17)
Ctrl           0
DataType       0
ISRCCodeValid  TRUE
NumOfIndexs    2
Reserved2      0
PreGapLength   150
PostGapLength  2
TrackStart     -150
TrackLength    300
ISRCCode       ZZAB10700001
)"
                                                       "IndexArray:    "
                                                       R"(
0:  75
1:  90
--------------------------------
End of CueSheet
================================
)");
}

TEST(CueSheetDump, ShowsNoMoreThanThereIs)
{
    TCueSheet sheet{};
    EXPECT_THAT(DescribeCueSheet(sheet, ""),
                HasSubstr("FALSE\n-----------------------------\nTracks: \n--------------------------------\nEnd"));

    sheet = {.NumOfTracks = 1, .UPCCode = "12"};
    sheet.Tracks[0] = {.SectorMode = TSectorMode{200}, .NumOfIndexs = 3};
    const std::string text = DescribeCueSheet(sheet, "");
    EXPECT_THAT(text, HasSubstr("UPCCode        12\n"));
    EXPECT_THAT(text, HasSubstr("SectorMode      (200)\n"));
    EXPECT_THAT(text, HasSubstr("ISRCCode       \nIndexArray:    \n-----"));
}

} // namespace
