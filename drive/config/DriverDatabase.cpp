#include "drive/config/DriverDatabase.h"

#include "drive/cd/Text.h"
#include "drive/config/StoredValue.h"

#include <algorithm>

namespace drive {
namespace {

using sys::RegistryAccess;
using sys::RegistryKey;

constexpr std::size_t kModelNameSize = 24;
constexpr std::size_t kShortestMatch = 13;

std::string KeyName(std::string_view driveText)
{
    std::string name(driveText);
    std::ranges::replace(name, '\\', '_');
    return name;
}

std::string_view ModelOf(std::string_view name28)
{
    return name28.substr(0, kModelNameSize);
}

std::string RevisionOf(std::string_view name28)
{
    return KeyName(name28.substr(kModelNameSize));
}

} // namespace

std::string SubkeyPath(std::string_view parent, std::string_view driveText)
{
    return std::string(parent) + '\\' + KeyName(driveText);
}

TDriverInfo::TDriverInfo(std::string keyPath, std::string revision)
    : keyPath(std::move(keyPath)), revision(std::move(revision)), key(RegistryKey::create(kDatabaseRoot, this->keyPath))
{}

std::int32_t TDriverInfo::ReadInteger(const std::string& name, std::int32_t fallback) const
{
    std::vector<std::string> revisions = key ? key->subkeyNames() : std::vector<std::string>();
    std::ranges::sort(revisions, std::ranges::greater(), UpperCase);

    auto candidate = std::ranges::find_if(revisions, [&](const std::string& other) { return other <= revision; });
    for (; candidate != revisions.end(); ++candidate) {
        const auto revisionKey = RegistryKey::open(kDatabaseRoot, SubkeyPath(keyPath, *candidate));
        if (const auto value = ReadStored<std::uint32_t>(revisionKey, name))
            return static_cast<std::int32_t>(*value);
    }
    return static_cast<std::int32_t>(ReadStored<std::uint32_t>(key, name).value_or(fallback));
}

bool TDriverInfo::ReadBool(const std::string& name, bool fallback) const
{
    return ReadInteger(name, fallback) != 0;
}

bool TDriverInfo::ValueExists(const std::string& name) const
{
    return key && key->read(name);
}

void TDriverInfo::WriteInteger(const std::string& name, std::int32_t value)
{
    if (key)
        key->write(name, static_cast<std::uint32_t>(value));
}

void TDriverInfo::WriteBool(const std::string& name, bool value)
{
    WriteInteger(name, value);
}

std::optional<TDriverInfo> TDriverInfoList::FindDriver(std::string_view name28, NameFilter findings) const
{
    const auto base = RegistryKey::create(kDatabaseRoot, basePath, RegistryAccess::Read);
    if (!base)
        return std::nullopt;

    const std::string wanted = UpperCase(KeyName(name28));
    std::vector<std::string> matches;
    for (const std::string& model : base->subkeyNames()) {
        if (model.size() >= kShortestMatch && wanted.starts_with(UpperCase(model)))
            matches.push_back(model);
    }
    std::ranges::stable_sort(matches, std::ranges::greater(), &std::string::size);
    const auto best = std::ranges::find_if(
        matches, [&](const std::string& model) { return !findings || !HoldsOnlyFindings(model, findings); });
    if (best == matches.end())
        return std::nullopt;
    return TDriverInfo(SubkeyPath(basePath, *best), RevisionOf(name28));
}

std::optional<TDriverInfo> TDriverInfoList::OpenDriver(std::string_view model, std::string_view name28) const
{
    std::string path = SubkeyPath(basePath, model);
    if (!RegistryKey::open(kDatabaseRoot, path))
        return std::nullopt;
    return TDriverInfo(std::move(path), RevisionOf(name28));
}

bool TDriverInfoList::HoldsOnlyFindings(std::string_view model, NameFilter findings) const
{
    const std::string path = SubkeyPath(basePath, model);
    const auto key = RegistryKey::open(kDatabaseRoot, path);
    if (!key || !key->valueNames().empty())
        return false;
    std::size_t held = 0;
    for (const std::string& revision : key->subkeyNames()) {
        const auto revisionKey = RegistryKey::open(kDatabaseRoot, SubkeyPath(path, revision));
        const std::vector<std::string> names = revisionKey ? revisionKey->valueNames() : std::vector<std::string>();
        if (!std::ranges::all_of(names, findings))
            return false;
        held += names.size();
    }
    return held != 0;
}

TDriverInfo TDriverInfoList::AddDriver(std::string_view name28) const
{
    return TDriverInfo(SubkeyPath(basePath, ModelOf(name28)), RevisionOf(name28));
}

void TDriverInfoList::DeleteDriver(std::string_view name28) const
{
    RegistryKey::removeTree(kDatabaseRoot, SubkeyPath(basePath, ModelOf(name28)));
}

} // namespace drive
