#include "assets/compose.h"

#include <numbers>

#include "assets/canvas.h"

namespace assetgen {

void stamp(cairo_t* cr, Painter paint, int variant, int w, int h, double cx, double cy, double scale,
           double turnDeg) {
  Canvas piece(w, h);
  paint(piece, variant);
  cairo_surface_flush(piece.surface());
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turnDeg * std::numbers::pi / 180);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, piece.surface(), -w / 2.0, -h / 2.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
