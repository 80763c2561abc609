#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace support {

// Input that takes the way of a real mouse and keyboard: through the system's queue, with hit testing, capture and
// focus. These functions only queue it; EditorHost has the forms that wait for it to be handled.

enum class Button
{
    Left,
    Right,
};

void queuePointerMove(POINT onScreen);
void queueButton(Button button, bool down);
void queueClick(POINT onScreen, Button button = Button::Left);
void queueWheel(int notches);

/// Presses and releases a key, given by its VK_ code.
void queueKey(int key);
void queueText(std::string_view text);

/// Keeps any of VK_SHIFT, VK_CONTROL and VK_MENU down for as long as it lives.
class HeldKeys
{
public:
    explicit HeldKeys(std::vector<int> keysToHold);
    HeldKeys(std::initializer_list<int> keysToHold) : HeldKeys(std::vector<int>(keysToHold)) {}
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::vector<int> keys;
};

} // namespace support
