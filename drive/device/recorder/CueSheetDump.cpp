#include "drive/device/recorder/CueSheetDump.h"

#include "drive/cd/SectorModes.h"
#include "drive/config/HostOptions.h"
#include "drive/device/recorder/CueSheet.h"
#include "platform/system/Clock.h"

#include <cstdio>

namespace drive {
namespace {

constexpr std::string_view kDoubleRule = "================================";
constexpr std::string_view kRule = "--------------------------------";
constexpr std::string_view kTrackRule = "-----------------------------";

/// Collects lines of a label and perhaps a value.
class Report
{
public:
    Report& Line(std::string_view label, std::string_view value = {})
    {
        text.append(label).append(value).push_back('\n');
        return *this;
    }

    Report& Number(std::string_view label, std::int64_t value) { return Line(label, std::to_string(value)); }
    Report& Flag(std::string_view label, bool value) { return Line(label, value ? "TRUE" : "FALSE"); }

    /// Reads no further than the first zero, since a host's text may end there.
    Report& Characters(std::string_view label, const char* characters, std::size_t atMost)
    {
        std::size_t length = 0;
        while (length < atMost && characters[length] != '\0')
            ++length;
        return Line(label, {characters, length});
    }

    const std::string& Text() const { return text; }

private:
    std::string text;
};

std::string DescribeMode(TSectorMode mode)
{
    const SectorModeInfo* info = FindSectorMode(mode);
    return std::string(info ? info->displayName : "") + " (" + std::to_string(static_cast<int>(mode)) + ")";
}

void DescribeTrack(Report& report, const TCueSheetTrack& track)
{
    report.Line(kTrackRule)
        .Number("StructSize     ", track.StructSize)
        .Number("TrackNr        ", track.TrackNr)
        .Line("SectorMode     ", DescribeMode(track.SectorMode))
        .Number("Ctrl           ", track.Ctrl)
        .Number("DataType       ", track.DataType)
        .Flag("ISRCCodeValid  ", track.ISRCCodeValid != 0)
        .Number("NumOfIndexs    ", track.NumOfIndexs)
        .Number("Reserved2      ", track.Reserved2)
        .Number("PreGapLength   ", track.PreGapLength)
        .Number("PostGapLength  ", track.PostGapLength)
        .Number("TrackStart     ", track.TrackStart)
        .Number("TrackLength    ", track.TrackLength)
        .Characters("ISRCCode       ", track.ISRCCode.data(), track.ISRCCode.size());

    if (track.NumOfIndexs != 0)
        report.Line("IndexArray:    ");
    int slot = 0;
    for (const std::int32_t position : IndexPositions(track))
        report.Number(std::to_string(slot++) + ":  ", position);
}

} // namespace

std::string DescribeCueSheet(const TCueSheet& sheet, std::string_view dateAndTime)
{
    Report report;
    report.Line("").Line(kDoubleRule).Line("Cue Sheet: ", dateAndTime).Line(kRule);
    report.Number("StructSize     ", sheet.StructSize)
        .Number("NumOfTracks    ", sheet.NumOfTracks)
        .Flag("ONP            ", sheet.ONP != 0)
        .Number("DiscType       ", sheet.DiscType)
        .Number("Reserved0      ", sheet.Reserved0)
        .Number("Reserved1      ", sheet.Reserved1)
        .Number("Reserved2      ", sheet.Reserved2)
        .Number("WriteFlags     ", sheet.WriteFlags)
        .Flag("CDText         ", sheet.CDText != nullptr);
    if (sheet.UPCCode)
        report.Characters("UPCCode        ", sheet.UPCCode, sizeof(TUpc));

    report.Line(kTrackRule).Line("Tracks: ");
    for (const TCueSheetTrack& track : TracksOf(sheet))
        DescribeTrack(report, track);
    return report.Line(kRule).Line("End of CueSheet").Line(kDoubleRule).Text();
}

void DumpCueSheet(const TCueSheet& sheet)
{
    if (!hostOptions.developer)
        return;
    const std::string text = DescribeCueSheet(sheet, sys::localDateAndTime());
    if (std::FILE* file = std::fopen(kCueSheetDumpPath, "a")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
}

} // namespace drive
