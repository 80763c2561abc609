#include "limiter/editor/FilmStrip.h"

#include "platform/gui/controls/CControl.h"

namespace limiter {
namespace {

/// Keeps a value that was worked out from a position from falling just short of it.
constexpr double kRoundingAllowance = 0.01;

} // namespace

FilmStrip loadFilmStrip(int firstResourceId, int frameCount)
{
    FilmStrip frames;
    for (int frame = 0; frame < frameCount; ++frame)
        frames.push_back(gui::loadBitmap(firstResourceId + frame));
    return frames;
}

int positionOf(float value, int count)
{
    return static_cast<int>(double{gui::limitToRange(value)} * (count - 1) + kRoundingAllowance);
}

} // namespace limiter
