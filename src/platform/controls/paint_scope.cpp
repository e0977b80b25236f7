/*
 * Begins painting through the window's desktop in the constructor and ends it in the destructor.
 * Members initialise in declaration order, so m_desktop and m_window are set before BeginPaint
 * fills m_paint and yields m_dc.
 */
#include "platform/controls/paint_scope.h"

#include "platform/core/desktop.h"
#include "platform/core/window.h"

namespace platform {

PaintScope::PaintScope(const Window& window)
    : m_desktop(window.GetDesktop()), m_window(window.Handle()), m_dc(m_desktop.Painting().BeginPaint(m_window, m_paint))
{
}

PaintScope::~PaintScope() { m_desktop.Painting().EndPaint(m_paint); }

}  // namespace platform
