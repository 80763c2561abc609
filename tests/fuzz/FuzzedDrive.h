#pragma once

#include "tests/support/drive/Target.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace support {

/// A drive whose every answer comes from the fuzzer. Once the input has run out it fails everything, which ends every
/// wait and every search.
class FuzzedDrive : public Target
{
public:
    explicit FuzzedDrive(FuzzedDataProvider& input) : input(input) { stopLogging(); }

private:
    void serve(const Command& command) override
    {
        enum Answer
        {
            kFailure,
            kAnySense,
            kZeros,
            kAnyBytes,
            kFilled
        };

        // Touching the whole buffer shows up one that is smaller than its request block says.
        if (command.direction == Direction::In)
            std::ranges::fill(command.data, std::uint8_t{0});
        else
            lastSent.assign(command.data.begin(), command.data.end());

        const int answer = input.ConsumeIntegralInRange<int>(kFailure, kFilled);
        require(answer != kFailure, sense::kMediumNotPresent);
        if (answer == kAnySense)
            throw Refusal{{nextByte(), nextByte(), nextByte()}};
        if (command.direction != Direction::In || answer == kZeros)
            return;
        if (answer == kFilled)
            std::ranges::fill(command.data, nextByte());

        // A stretch anywhere in the reply, so that a short input reaches the sub-channel behind a sector too.
        const std::size_t start =
            input.ConsumeBool() ? input.ConsumeIntegralInRange<std::size_t>(0, command.data.size()) : 0;
        const Bytes bytes =
            input.ConsumeBytes<std::uint8_t>(std::min<std::size_t>(nextByte(), command.data.size() - start));
        std::ranges::copy(bytes, command.data.begin() + start);
    }

    std::uint8_t nextByte() { return input.ConsumeIntegral<std::uint8_t>(); }

    FuzzedDataProvider& input;
    Bytes lastSent;
};

} // namespace support
