#pragma once

#include "tests/support/plugin/Audio.h"

namespace examples {

constexpr int kPieceRate = 44100;

/// Two bars of drums, bass and plucked chords in stereo, the first soft and the second loud, then a pause in which a
/// reverb can ring out.
support::Audio playPiece();

} // namespace examples
