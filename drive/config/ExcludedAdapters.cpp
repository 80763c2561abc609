#include "drive/config/ExcludedAdapters.h"

#include "drive/cd/Text.h"
#include "drive/config/DriverDatabase.h"
#include "drive/config/StoredValue.h"

#include <algorithm>

namespace drive {
namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';

bool Take(std::string_view& text, char character)
{
    const bool found = text.starts_with(character);
    if (found)
        text.remove_prefix(1);
    return found;
}

/// Takes an item whose opening quote has gone. Two quotes in it stand for one.
std::string TakeQuotedItem(std::string_view& text)
{
    std::string item;
    while (!text.empty()) {
        if (Take(text, kQuote) && !text.starts_with(kQuote))
            break;
        item += text.front();
        text.remove_prefix(1);
    }
    return item;
}

std::string TakePlainItem(std::string_view& text)
{
    std::string item(text.begin(), std::ranges::find_if(text, [](char c) { return c == kComma || IsBlank(c); }));
    text.remove_prefix(item.size());
    return item;
}

/// Items are separated by commas or blanks, unless they are in double quotes.
std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    for (text = SkipBlanks(text); !text.empty(); text = SkipBlanks(text)) {
        items.push_back(Take(text, kQuote) ? TakeQuotedItem(text) : TakePlainItem(text));
        text = SkipBlanks(text);
        Take(text, kComma);
    }
    return items;
}

} // namespace

ExcludedAdapters::ExcludedAdapters()
{
    const auto key = sys::RegistryKey::create(kDatabaseRoot, kDatabasePath, sys::RegistryAccess::Read);
    identifiers = SplitCommaText(ReadStored<std::string>(key, "ExcludedAdapters").value_or(""));
}

bool ExcludedAdapters::Contains(const std::string& identifier) const
{
    return std::ranges::find(identifiers, UpperCase(identifier), UpperCase) != identifiers.end();
}

} // namespace drive
