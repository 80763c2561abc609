#pragma once

#include <string>
#include <vector>

namespace sys {

/// While it lives, it sees and answers the dialogs of a native program. Without one, every question is cancelled.
class ScriptedUser
{
public:
    struct Message
    {
        std::string caption;
        std::string text;

        bool operator==(const Message&) const = default;
    };

    ScriptedUser();
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    bool pressesOk = true;
    std::vector<Message> seen;
};

} // namespace sys
