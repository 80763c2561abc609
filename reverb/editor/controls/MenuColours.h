#pragma once

#include "platform/gui/views/Menu.h"

namespace reverb {

/// The colours of every menu in the editor.
constexpr gui::COptionMenuScheme kMenuColours{
    .background = {199, 210, 226},
    .selection = {154, 179, 224},
    .text = gui::kBlack,
    .highlightedText = gui::kBlack,
    .disabledText = gui::kWhite,
};

} // namespace reverb
