#include "limiter/editor/AboutScreen.h"

#include "platform/vst/Text.h"

#include <array>
#include <string>

namespace limiter {
namespace {

constexpr int kPanelWidth = 180;
constexpr int kPanelHeight = 96;
constexpr int kTextMargin = 6;
constexpr gui::CColor kPanelColour{69, 69, 69, 189};
constexpr gui::CColor kOutlineColour{222, 222, 222, 201};

constexpr const char* kWebAddress = "www.kelderwick.example";

gui::CRect panelIn(const gui::CRect& window)
{
    return gui::CRect::at({(window.width() - kPanelWidth) / 2, (window.height() - kPanelHeight) / 2}, kPanelWidth,
                          kPanelHeight);
}

} // namespace

AboutScreen::AboutScreen(const gui::CRect& size, const gui::CRect& window, const EffectBase& describedEffect)
    : CSplashScreen(size, nullptr, gui::kNoTag, panelIn(window)), effect(describedEffect)
{}

void AboutScreen::drawPanel(gui::CDrawContext& context)
{
    struct Line
    {
        std::string text;
        gui::Font font;
    };
    const std::array<Line, 4> lines{{
        {effect.getEffectName(), gui::kFont1.inBold()},
        {"by " + effect.getVendorString(), gui::kFont3},
        {vst::formatText("version:  %d.%d.%d", kVersion.major, kVersion.minor, kVersion.patch) + kVersion.build,
         gui::kFont3},
        {kWebAddress, gui::kFont3},
    }};

    context.fillRect(getBounds(), kPanelColour);
    context.frameRect(getBounds(), kOutlineColour);

    const int lineHeight = (getHeight() - 2 * kTextMargin) / std::ssize(lines);
    auto area = gui::CRect::at({0, kTextMargin}, getWidth(), lineHeight);
    for (const Line& line : lines) {
        context.drawString(line.text, area, {line.font, gui::kWhite, gui::Alignment::Centre});
        area = area.movedBy({0, lineHeight});
    }
}

} // namespace limiter
