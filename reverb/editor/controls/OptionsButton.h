#pragma once

#include "platform/gui/controls/COptionMenu.h"
#include "reverb/editor/controls/AboutScreen.h"

namespace reverb {

/// Why the effect is not working on the audio, if it is not.
struct Indications
{
    bool disabled = false;
    bool off = false;
    bool bypass = false;
};

/// The options menu. Its left part, which the background paints as a button, opens the menu; its right part shows
/// the indications in red.
class COptionsButton final : public gui::COptionMenu
{
public:
    /// `clickLimit` is the x coordinate in the container at which the two parts meet.
    COptionsButton(const gui::CRect& size, gui::CControlListener* controlListener, int controlTag, int clickLimit);

    void setIndications(const Indications& indications);

    /// Adds the about screen to the frame, and ends the menu with a separator and an entry that opens it.
    void createAboutScreen(gui::CFrame& frame, gui::SharedBitmap image, std::string versionText, std::string entryText);

    int getChosenEntry() const { return static_cast<int>(getValue()); }

    /// Opens the about screen if its entry is the one just chosen, and says whether it was.
    bool handleAboutChoice();

    void draw(gui::CDrawContext& context) override;
    gui::MouseResult mouse(const gui::MouseEvent& event) override;

private:
    int buttonWidth;
    CAboutScreen* aboutScreen = nullptr;
};

} // namespace reverb
