#pragma once

#include "tests/support/drive/Scsi.h"

#include <deque>
#include <optional>
#include <string>

namespace support {

/// The commands that a drive expects, in order, and what it answers. Written one to a line, as a bus analyser shows
/// them; lengths, counts and offsets are decimal, and bytes hexadecimal:
///
///     2 x 00 00 00 00 00 00                   // twice, without data
///     1A 00 31 00 10 00 < 16: 0F 09 @15 21    // 16 bytes in: these, at offsets 0 and 15, and otherwise zeros
///     15 10 00 00 08 00 > 8: @4 31 02 01      // exactly these 8 bytes out
///     2A 00 00 00 00 00 00 00 01 00 > 2048    // any 2048 bytes out
///     E9 00 00 00 00 00 00 00 01 00 ! 50      // refused with this additional sense code
///       | 01 02                               // continues the line above
///
/// Any other command fails the test, and so does one that never comes.
class Dialogue
{
public:
    explicit Dialogue(const std::string& text);
    ~Dialogue();

    void serve(const Command& command);

private:
    struct Exchange
    {
        Bytes cdb;
        Direction direction = Direction::None;
        std::size_t length = 0;
        std::optional<Bytes> data;
        std::optional<Sense> refusal;
    };

    void add(const std::string& line);
    static std::string describe(const Exchange& exchange);

    std::deque<Exchange> pending;
    int served = 0;
    bool hasDiverged = false;
};

} // namespace support
