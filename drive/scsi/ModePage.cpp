#include "drive/scsi/ModePage.h"

namespace drive {
namespace {

constexpr std::size_t kShortHeaderSize = 4;
constexpr std::size_t kLongHeaderSize = 8;

} // namespace

ModePage::ModePage(ModeForm form, std::uint8_t code, std::uint8_t length) : form(form)
{
    U8(0, code).U8(1, length).Resize(SizeWithPage());
}

ModePage ModePage::Empty(ModeForm form, std::uint8_t size)
{
    return ModePage(form).Resize(size);
}

ModePage ModePage::BlockDescriptorOnly(std::uint32_t blockLength, std::uint8_t density)
{
    return Empty(ModeForm::Six, kShortHeaderSize).WithBlockDescriptor(blockLength, density);
}

std::size_t ModePage::HeaderSize() const
{
    return form == ModeForm::Six ? kShortHeaderSize : kLongHeaderSize;
}

// The long header has two bytes for it, but no list is long enough to need the upper one.
std::size_t ModePage::DescriptorLength() const
{
    return bytes[HeaderSize() - 1];
}

ModePage& ModePage::WithBlockDescriptor(std::uint32_t blockLength, std::uint8_t density)
{
    const std::size_t at = HeaderSize();
    std::shift_right(bytes.begin() + at, bytes.end(), kBlockDescriptorSize);
    List().U8(at - 1, kBlockDescriptorSize).Fill(at, kBlockDescriptorSize, 0).U8(at, density).Be24(at + 5, blockLength);
    return Resize(size + kBlockDescriptorSize);
}

ModePage& ModePage::Append(const ModePage& other)
{
    const ConstByteSpan page = other.Data().first(std::min(other.Data().size(), kPageHeaderSize + other.U8(1)));
    List().Copy(size, page);
    return Resize(size + page.size());
}

ModePage& ModePage::WithoutBlockDescriptor()
{
    const std::size_t length = DescriptorLength();
    std::fill(std::shift_left(bytes.begin() + HeaderSize(), bytes.end(), length), bytes.end(), 0);
    bytes[HeaderSize() - 1] = 0;
    return Resize(size - std::min(length, size));
}

ModePage& ModePage::ClearHeader(std::size_t count)
{
    List().Fill(0, count, 0);
    return *this;
}

ModePage& ModePage::Resize(std::size_t listSize)
{
    size = std::min(listSize, kMaxListSize);
    return *this;
}

void RepairModeSense10Header(ByteSpan reply, std::uint8_t page)
{
    const auto pageBeginsAt = [&](std::size_t at) { return at < reply.size() && reply[at] == page; };
    if (reply.size() < kLongHeaderSize || !pageBeginsAt(kShortHeaderSize) || pageBeginsAt(kLongHeaderSize) ||
        pageBeginsAt(kLongHeaderSize + ModePage::kBlockDescriptorSize))
        return;

    constexpr std::size_t kMissing = kLongHeaderSize - kShortHeaderSize;
    std::shift_right(reply.begin() + kShortHeaderSize, reply.end(), kMissing);
    FieldsOf(reply).Fill(kShortHeaderSize, kMissing, 0);
}

} // namespace drive
