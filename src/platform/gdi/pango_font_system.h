// The process-wide text machinery shared by every font (internal to the drawing layer).
//
// Fontconfig is slow to start, so the process keeps one pango font map and one pango
// context. The context is fixed at 96 DPI with explicit hinting and antialiasing, so text
// measures and draws the same on the headless host, on any X display and in tests.
#pragma once

#include <pango/pangocairo.h>

namespace platform::detail {

inline constexpr double kTextResolution = 96.0;

// Created on first use and kept for the life of the process.
PangoContext* SharedPangoContext();

// The box a layout occupies, in pixels: its logical box, widened on the right where a
// glyph's ink reaches past its advance (a final "W"), so text measured with it is never
// cut by a rectangle of the measured size.
PangoRectangle TextBox(PangoLayout* layout);

}  // namespace platform::detail
