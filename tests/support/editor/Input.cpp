#include "tests/support/editor/Input.h"

#include <utility>

namespace support {
namespace {

void sendMouse(DWORD flags, int data = 0)
{
    INPUT input{.type = INPUT_MOUSE};
    input.mi = {.mouseData = static_cast<DWORD>(data), .dwFlags = flags};
    SendInput(1, &input, sizeof input);
}

void sendKey(int key, DWORD flags, WORD character = 0)
{
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki = {.wVk = static_cast<WORD>(key), .wScan = character, .dwFlags = flags};
    SendInput(1, &input, sizeof input);
}

} // namespace

void queuePointerMove(POINT onScreen)
{
    SetCursorPos(onScreen.x, onScreen.y);
}

void queueButton(Button button, bool down)
{
    if (button == Button::Left)
        sendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    else
        sendMouse(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
}

void queueClick(POINT onScreen, Button button)
{
    queuePointerMove(onScreen);
    queueButton(button, true);
    queueButton(button, false);
}

void queueWheel(int notches)
{
    sendMouse(MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
}

void queueKey(int key)
{
    sendKey(key, 0);
    sendKey(key, KEYEVENTF_KEYUP);
}

void queueText(std::string_view text)
{
    for (const unsigned char character : text) {
        sendKey(0, KEYEVENTF_UNICODE, character);
        sendKey(0, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP, character);
    }
}

HeldKeys::HeldKeys(std::vector<int> keysToHold) : keys(std::move(keysToHold))
{
    for (const int key : keys)
        sendKey(key, 0);
}

HeldKeys::~HeldKeys()
{
    for (const int key : keys)
        sendKey(key, KEYEVENTF_KEYUP);
}

} // namespace support
