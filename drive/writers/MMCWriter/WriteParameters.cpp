#include "drive/writers/MMCWriter/WriteParameters.h"

#include "drive/device/recorder/CueSheet.h"

namespace drive {

std::optional<WriteParameters> WriteParameters::Sense(TBlockDevice& device)
{
    constexpr std::uint8_t kListSize = 72;
    auto page = device.SensePage(ModeForm::Ten, kWriteParametersPage, kListSize);
    if (!page)
        return std::nullopt;
    page->ClearHeader(page->HeaderSize() - 1).Resize(page->SizeWithPage());
    return WriteParameters(device, *page);
}

WriteParameters& WriteParameters::BlockLength(std::size_t length)
{
    if (page.DescriptorLength() == ModePage::kBlockDescriptorSize)
        page.List().Be16(14, length);
    return *this;
}

WriteParameters& WriteParameters::Method(WriteType type, std::uint8_t options)
{
    return Set(2, static_cast<std::uint8_t>(type) | options);
}

WriteParameters& WriteParameters::TestWrite(bool test)
{
    page.Bits(2, kOptionTestWrite, test ? kOptionTestWrite : 0);
    return *this;
}

WriteParameters& WriteParameters::TrackMode(std::uint8_t mode, bool multiSession)
{
    return Set(3, mode & 0x0F).MultiSession(multiSession);
}

WriteParameters& WriteParameters::MultiSession(bool allowed)
{
    page.Bits(3, kMultiSession, allowed ? kMultiSession : 0);
    return *this;
}

WriteParameters& WriteParameters::BlockType(DataBlockType type)
{
    return Set(4, static_cast<std::uint8_t>(type));
}

WriteParameters& WriteParameters::LinkSize(std::uint8_t sectors)
{
    return Set(5, sectors);
}

WriteParameters& WriteParameters::DiscType(std::uint8_t discType)
{
    return Set(8, SessionFormat(discType));
}

WriteParameters& WriteParameters::Pause(std::uint16_t sectors)
{
    page.Be16(14, sectors);
    return *this;
}

WriteParameters& WriteParameters::Upc(const char* code)
{
    return SetCode(16, code, sizeof(TUpc));
}

WriteParameters& WriteParameters::Isrc(const char* code)
{
    return SetCode(32, code, sizeof(TIsrc));
}

bool WriteParameters::Select()
{
    return device->SelectPage(page);
}

bool WriteParameters::SelectWithFallback()
{
    constexpr std::uint8_t kReservedOption = 0x80;
    return Select() || device->SelectPage(page.Bits(2, kReservedOption | kOptionUnderrunProtection, 0));
}

WriteParameters& WriteParameters::Set(std::size_t at, std::uint8_t value)
{
    page.U8(at, value);
    return *this;
}

WriteParameters& WriteParameters::SetCode(std::size_t at, const char* code, std::size_t length)
{
    constexpr std::uint8_t kValid = 0x80;
    if (code)
        page.U8(at, kValid).Copy(at + 1, std::span(code, length));
    else
        page.Bits(at, kValid, 0);
    return *this;
}

} // namespace drive
