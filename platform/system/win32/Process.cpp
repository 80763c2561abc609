#include "platform/system/Process.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

namespace sys {
namespace {

using Token = std::unique_ptr<void, decltype(&CloseHandle)>;

bool isWindowsNT()
{
    constexpr DWORD kNotNT = 0x80000000;
    return (GetVersion() & kNotNT) == 0;
}

Token openCurrentToken()
{
    HANDLE token = nullptr;
    const bool opened =
        OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token) ||
        (GetLastError() == ERROR_NO_TOKEN && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    return {opened ? token : nullptr, &CloseHandle};
}

// A group counts whatever its attributes are, so also when it is only there to deny access.
bool isAdministrator()
{
    constexpr DWORD kGroupListSize = 1024;

    const Token token = openCurrentToken();
    std::vector<std::byte> list(kGroupListSize);
    DWORD size = 0;
    if (!token || !GetTokenInformation(token.get(), TokenGroups, list.data(), kGroupListSize, &size))
        return false;

    SID_IDENTIFIER_AUTHORITY authority{SECURITY_NT_AUTHORITY};
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &sid))
        return false;
    const std::unique_ptr<void, decltype(&FreeSid)> administrators(sid, &FreeSid);

    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(list.data());
    return std::ranges::any_of(std::span(groups->Groups, groups->GroupCount),
                               [&](const SID_AND_ATTRIBUTES& group) { return EqualSid(group.Sid, sid) != FALSE; });
}

} // namespace

std::string programPath()
{
    std::array<char, MAX_PATH> path{};
    return {path.data(), GetModuleFileNameA(nullptr, path.data(), path.size())};
}

std::optional<std::string> temporaryFolder()
{
    std::array<char, MAX_PATH + 1> path{};
    const DWORD length = GetTempPathA(path.size(), path.data());
    if (length == 0 || length >= path.size())
        return std::nullopt;
    return std::string(path.data(), length);
}

bool mayAdministerMachine()
{
    return !isWindowsNT() || isAdministrator();
}

} // namespace sys
