#include "tests/support/drive/mmc/WriteParameters.h"

#include <algorithm>

namespace support::mmc {
namespace {

/// The characters behind a valid bit.
std::string code(ByteView page, std::size_t offset, std::size_t length)
{
    const ByteView text = page.subspan(offset + 1, (page[offset] & 0x80) != 0 ? length : 0);
    return {text.begin(), text.end()};
}

} // namespace

WriteParameters::WriteParameters(ByteView page)
    : writeType(static_cast<WriteType>(page[2] & 0x0F)), isTestWrite((page[2] & 0x10) != 0),
      isUnderrunProtected((page[2] & 0x40) != 0), allowsNextSession((page[3] & 0xC0) == 0xC0), control(page[3] & 0x0F),
      blockType(page[4] & 0x0F), sessionFormat(page[8]), audioPause(static_cast<int>(readField(page, 14, 2))),
      catalogue(code(page, 16, 13)), isrc(code(page, 32, 12)), subheader(page.begin() + 48, page.begin() + 52)
{}

std::size_t WriteParameters::blockSize() const
{
    constexpr std::size_t kSizes[] = {2352, 2368, 2448, 2448, 0, 0, 0, 0, 2048, 2336, 2048, 2056, 2324, 2332, 0, 0};
    return kSizes[blockType];
}

int WriteParameters::pauseBeforeTrack() const
{
    return (control & kDataControl) != 0 ? std::max(audioPause, kStandardPause) : audioPause;
}

} // namespace support::mmc
