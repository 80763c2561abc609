#pragma once

#include <string>

namespace sys {

/// Shows a message with an OK button and waits for it. Other windows' messages are handled meanwhile.
void showMessage(const std::string& caption, const std::string& text);

/// The same with OK and Cancel; true for OK.
bool confirm(const std::string& caption, const std::string& text);

} // namespace sys
