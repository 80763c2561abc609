#pragma once

#include <functional>

namespace sys {

/// Runs `call`, which enters somebody else's library. An exception that the library raises through the system, a crash
/// included, is nothing that `catch` sees; here it becomes a `std::runtime_error`. `call` is then abandoned where it
/// stands, so it must own nothing.
void callForeignCode(const std::function<void()>& call);

} // namespace sys
