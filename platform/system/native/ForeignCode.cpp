#include "platform/system/ForeignCode.h"

namespace sys {

// This system has no exceptions of its own, and a crash is for the sanitizers to report.
void callForeignCode(const std::function<void()>& call)
{
    call();
}

} // namespace sys
