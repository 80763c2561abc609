#include "tests/support/editor/Input.h"

#include "platform/system/Module.h"

#include <array>
#include <iostream>
#include <map>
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

/// Each time the pointer moves, Wine takes the state of the modifier keys from the X server. So they have to be down
/// there as well.
void setOnXServer(const char* action, int key)
{
    using Spawn = LONG(WINAPI*)(const char* const* arguments, int wait);
    const auto spawn = sys::Module::load("ntdll.dll")->find<Spawn>("__wine_unix_spawnvp");
    const std::map<int, const char*> names{{VK_SHIFT, "Shift_L"}, {VK_CONTROL, "Control_L"}, {VK_MENU, "Alt_L"}};
    const std::array<const char*, 4> command{"xdotool", action, names.at(key), nullptr};
    if (spawn && spawn(command.data(), TRUE) != 0)
        std::cerr << "xdotool could not hold or release a key\n";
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
    for (const int key : keys) {
        setOnXServer("keydown", key);
        sendKey(key, 0);
    }
}

HeldKeys::~HeldKeys()
{
    for (const int key : keys) {
        setOnXServer("keyup", key);
        sendKey(key, KEYEVENTF_KEYUP);
    }
}

} // namespace support
