#pragma once

#include <cairo.h>

#include "assets/inventory.h"

namespace assetgen {

// Paints another picture of the set (w x h, as its painter draws it) into the current y-down user
// space, centred on (cx, cy), scaled and turned clockwise: the title and loading screens reuse the
// game's own things this way.
void stamp(cairo_t* cr, Painter paint, int variant, int w, int h, double cx, double cy, double scale = 1,
           double turnDeg = 0);

}  // namespace assetgen
