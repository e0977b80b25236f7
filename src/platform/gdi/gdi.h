// The drawing layer in one include: bitmaps, device contexts and the classic drawing
// functions, fonts and text, system colours and icons.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/mnemonic.h"
#include "platform/gdi/system_colors.h"
