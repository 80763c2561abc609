#pragma once

#include "platform/gui/draw/CBitmap.h"

#include <vector>

namespace limiter {

/// The pictures of a control in each of its positions, from the lowest value to the highest.
using FilmStrip = std::vector<gui::SharedBitmap>;

/// Loads frames from resources that are numbered in a row.
FilmStrip loadFilmStrip(int firstResourceId, int frameCount);

/// Which of `count` evenly spaced positions a value from 0 to 1 has reached. Any other value gives the nearer end.
int positionOf(float value, int count);

} // namespace limiter
