// The pictures of the layer's own icons (internal to the drawing layer).
//
// Each painter draws one image of `size` x `size` pixels onto a transparent surface. The
// designs are laid out on a 32-unit grid and simplified at 16 pixels so they stay legible.
#pragma once

#include "platform/gdi/icon.h"

#include <cairo.h>

namespace platform::detail {

// A keyboard key with a lightning mark on its top.
void PaintApplicationIcon(cairo_t* context, int size);
void PaintStandardIcon(cairo_t* context, StandardIcon which, int size);

}  // namespace platform::detail
