#include "platform/system/Dialog.h"

#include "platform/system/native/ScriptedUser.h"

namespace sys {
namespace {

ScriptedUser* user = nullptr;

} // namespace

ScriptedUser::ScriptedUser()
{
    user = this;
}

ScriptedUser::~ScriptedUser()
{
    user = nullptr;
}

void showMessage(const std::string& caption, const std::string& text)
{
    confirm(caption, text);
}

bool confirm(const std::string& caption, const std::string& text)
{
    if (!user)
        return false;
    user->seen.push_back({caption, text});
    return user->pressesOk;
}

} // namespace sys
