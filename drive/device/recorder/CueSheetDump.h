#pragma once

#include "drive/api/RecorderRecords.h"

#include <string>
#include <string_view>

namespace drive {

constexpr const char* kCueSheetDumpPath = R"(C:\CueSheet.txt)";

/// A cue sheet as text for a developer, headed by `dateAndTime`.
std::string DescribeCueSheet(const TCueSheet& sheet, std::string_view dateAndTime);

/// Appends that text to the dump file when the `Developer` setting is on. A file that cannot be written is no error.
void DumpCueSheet(const TCueSheet& sheet);

} // namespace drive
