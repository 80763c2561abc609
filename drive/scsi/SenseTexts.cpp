#include "drive/scsi/SenseTexts.h"

#include "drive/cd/Text.h"
#include "drive/scsi/FixedText.h"
#include "drive/scsi/Sense.h"
#include "platform/system/Resource.h"

#include <charconv>
#include <stdexcept>

namespace drive {
namespace {

constexpr const char* kResourceType = "TEXT";
constexpr std::array kResourceIds{1000, 1001, 1002};

struct KeyName
{
    SenseKey key;
    std::string_view name;
};

constexpr auto kKeyNames = std::to_array<KeyName>({
    {SenseKey::NoSense, "NO SENSE"},
    {SenseKey::RecoveredError, "RECOVERED ERROR"},
    {SenseKey::NotReady, "NOT READY"},
    {SenseKey::MediumError, "MEDIUM ERROR"},
    {SenseKey::HardwareError, "HARDWARE ERROR"},
    {SenseKey::IllegalRequest, "ILLEGAL REQUEST"},
    {SenseKey::UnitAttention, "UNIT ATTENTION"},
    {SenseKey::DataProtect, "DATA PROTECT"},
    {SenseKey::BlankCheck, "BLANK CHECK"},
    {SenseKey::AbortedCommand, "ABORTED COMMAND"},
    {SenseKey::Miscompare, "MISCOMPARE"},
});

/// One line of the resources. A placeholder such as "NN" reads as kNoNumber, which no sense data matches.
struct TErrorCode
{
    static constexpr int kNoNumber = -1;

    int asc;
    int ascq;
    std::string message;
};

std::vector<TErrorCode> errorCodes;

int TakeHexNumber(std::string_view& line)
{
    const std::string_view item = TakeUpTo(line, " ");
    int number = TErrorCode::kNoNumber;
    const char* end = item.data() + item.size();
    return std::from_chars(item.data(), end, number, 16).ptr == end ? number : TErrorCode::kNoNumber;
}

TErrorCode ParseLine(std::string_view line)
{
    TakeUpTo(line, " "); // the key that usually comes with the code takes no part in the match
    const int asc = TakeHexNumber(line);
    const int ascq = TakeHexNumber(line);
    return {asc, ascq, std::string(line)};
}

std::string KeyText(SenseKey key)
{
    if (const auto found = std::ranges::find(kKeyNames, key, &KeyName::key); found != kKeyNames.end())
        return std::string(found->name);
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    const auto value = static_cast<std::uint8_t>(key);
    return {kHexDigits[value >> 4], kHexDigits[value & 0x0F]};
}

} // namespace

void LoadErrorCodes()
{
    std::vector<TErrorCode> codes;
    for (const int id : kResourceIds) {
        auto text = sys::findResource(kResourceType, id);
        if (!text)
            throw std::runtime_error("a resource of sense texts is missing");
        while (!text->empty())
            codes.push_back(ParseLine(TakeUpTo(*text, "\r\n")));
    }
    errorCodes = std::move(codes);
}

void FreeErrorCodes()
{
    errorCodes = std::vector<TErrorCode>();
}

void DecodeSense(TSenseText& request)
{
    request.Found = false;
    if (!request.Sense)
        throw std::invalid_argument("no sense data");

    const Sense sense = Sense::Of({request.Sense, kSenseLength});
    StoreText(request.KeyText, KeyText(sense.key));

    const auto found = std::ranges::find_if(
        errorCodes, [&](const TErrorCode& code) { return code.asc == sense.asc && code.ascq == sense.ascq; });
    if (found != errorCodes.end()) {
        StoreText(request.Message, found->message);
        request.Found = true;
    }
}

} // namespace drive
