#include "reverb/editor/Images.h"

namespace reverb {

const gui::SharedBitmap& Images::operator[](Image image)
{
    gui::SharedBitmap& bitmap = loaded[image];
    if (!bitmap)
        bitmap = gui::loadBitmap(static_cast<int>(image));
    return bitmap;
}

} // namespace reverb
