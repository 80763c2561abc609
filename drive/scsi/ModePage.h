#pragma once

#include "drive/scsi/Fields.h"

#include <array>

namespace drive {

// The standard's pages. Page-control bits may be added for MODE SENSE.
constexpr std::uint8_t kErrorRecoveryPage = 0x01;
constexpr std::uint8_t kWriteParametersPage = 0x05;
constexpr std::uint8_t kCapabilitiesPage = 0x2A;
constexpr std::uint8_t kChangeableValues = 0x40;
constexpr std::uint8_t kDefaultValues = 0x80;

/// Which pair of commands a mode parameter list belongs to; their headers differ.
enum class ModeForm
{
    Six,
    Ten
};

/// A mode parameter list: header, perhaps a block descriptor, and a page. Its fields are those of the page, counted
/// from the page code, wherever the header says that the page lies. All that was neither sensed nor set is zero.
class ModePage : public FieldEditor<ModePage>
{
public:
    /// Either form of the commands is sent with a one-byte length.
    static constexpr std::size_t kMaxListSize = 255;
    static constexpr std::size_t kBlockDescriptorSize = 8;

    /// A list without block descriptor whose page has this code and this length, not counting those two bytes.
    ModePage(ModeForm form, std::uint8_t code, std::uint8_t length);

    /// A list of `size` zeros, for MODE SENSE to fill.
    static ModePage Empty(ModeForm form, std::uint8_t size);

    /// A list of the short form that holds a block descriptor and no page.
    static ModePage BlockDescriptorOnly(std::uint32_t blockLength, std::uint8_t density = 0);

    ModeForm Form() const { return form; }
    std::size_t HeaderSize() const;
    std::size_t DescriptorLength() const;
    std::size_t PageOffset() const { return HeaderSize() + DescriptorLength(); }

    /// The size of the list up to the end of its page, by the page's own length byte.
    std::size_t SizeWithPage() const { return PageOffset() + kPageHeaderSize + U8(1); }

    /// Puts a block descriptor ahead of the page, in a list that has none.
    ModePage& WithBlockDescriptor(std::uint32_t blockLength, std::uint8_t density = 0);

    /// Adds the page of `other` at the end of the list, for a drive that takes several at once.
    ModePage& Append(const ModePage& other);

    /// Takes the block descriptors out.
    ModePage& WithoutBlockDescriptor();

    /// Zeroes the header's first `count` bytes, which MODE SENSE fills and MODE SELECT must not carry.
    ModePage& ClearHeader(std::size_t count);

    /// Sets how much MODE SELECT sends, up to kMaxListSize. Until then it is the size built or asked for.
    ModePage& Resize(std::size_t listSize);

    /// The fields of the whole list, counted from the header.
    FieldsOf List() { return FieldsOf(bytes); }
    std::uint8_t ListByte(std::size_t at) const { return at < bytes.size() ? bytes[at] : 0; }

    /// What travels with the command.
    ByteSpan Transfer() { return std::span(bytes).first(size); }
    ConstByteSpan Transfer() const { return std::span(bytes).first(size); }

    /// The page and whatever follows it.
    ByteSpan Data() { return std::span(bytes).subspan(std::min(PageOffset(), bytes.size())); }
    ConstByteSpan Data() const { return std::span(bytes).subspan(std::min(PageOffset(), bytes.size())); }

private:
    static constexpr std::size_t kPageHeaderSize = 2;

    explicit ModePage(ModeForm form) : form(form) {}

    ModeForm form;
    std::size_t size = 0;
    std::array<std::uint8_t, kMaxListSize> bytes{};
};

/// Some drives answer MODE SENSE(10) with the header of MODE SENSE(6). Moves such a reply to where it belongs.
void RepairModeSense10Header(ByteSpan reply, std::uint8_t page);

} // namespace drive
