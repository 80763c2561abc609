#pragma once

#include "drive/scsi/Fields.h"

#include <vector>

namespace drive {

/// A drive's reply, or a part of one, in bytes that live elsewhere.
class ReplyView : public FieldReader<ReplyView>
{
public:
    explicit ReplyView(ConstByteSpan bytes) : bytes(bytes) {}
    ConstByteSpan Data() const { return bytes; }

    /// Up to `size` bytes from `at`.
    ReplyView Part(std::size_t at, std::size_t size) const
    {
        const ConstByteSpan rest = Rest(at);
        return ReplyView(rest.first(std::min(size, rest.size())));
    }

    /// The descriptors of `size` bytes that follow each other from `first` and begin below `end`. The drive names the
    /// end, so the reply's own size limits it.
    std::vector<ReplyView> Descriptors(std::size_t first, std::size_t size, std::int32_t end) const
    {
        std::vector<ReplyView> descriptors;
        const std::size_t limit = std::min<std::size_t>(std::max(end, 0), bytes.size());
        for (std::size_t at = first; at < limit; at += size)
            descriptors.push_back(Part(at, size));
        return descriptors;
    }

private:
    ConstByteSpan bytes;
};

/// The data of one command, zero until the drive or the caller fills it in.
class DataBlock : public FieldEditor<DataBlock>
{
public:
    explicit DataBlock(std::size_t size) : bytes(size) {}

    ByteSpan Data() { return bytes; }
    ConstByteSpan Data() const { return bytes; }
    ReplyView View() const& { return ReplyView(bytes); }
    ReplyView View() const&& = delete;

private:
    std::vector<std::uint8_t> bytes;
};

/// What a command brought in.
using Reply = DataBlock;

/// What goes out with a command: `ParameterList(12).U8(1, kImmediate).Be32(4, blocks)`.
using ParameterList = DataBlock;

} // namespace drive
