// Fill up to a border colour on a 32-bit RGB image, iterative (span by span with an
// explicit work list), so a fill of the whole screen never deepens the call stack.
#pragma once

#include <QImage>

namespace umbro::console {

// Paints with `fill` every pixel reachable from (x, y) through left, right, upper and
// lower neighbours without crossing a pixel whose colour is `border` (alpha ignored).
// Pixels of other colours inside the border are painted over. A start outside the image
// or on the border paints nothing. The image must be in Format_RGB32.
void FillToBorder(QImage& image, int x, int y, QRgb border, QRgb fill);

}  // namespace umbro::console
