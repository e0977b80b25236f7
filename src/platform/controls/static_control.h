// The "Static" window class: a text label (left, centred or right, wrapped at word
// boundaries unless SS_LEFTNOWORDWRAP, '&' underlined unless SS_NOPREFIX), an icon, an etched
// line or frame, or a filled or framed rectangle. It takes no focus and ignores the mouse
// unless SS_NOTIFY asks it to report clicks (STN_CLICKED, STN_DBLCLK).
//
// An SS_ICON control shows the icon given with STM_SETICON, or the resource its text names
// ("#100"), looked up through the icon resource loader (by default the layer's own icons).
// It takes the icon's size unless SS_CENTERIMAGE centres the icon in its rectangle.
#pragma once

#include "platform/core/window.h"
#include "platform/protocol/static_protocol.h"

namespace platform {

// Finds an icon by resource id for SS_ICON statics; null when there is none.
using IconResourceLoader = HICON (*)(int resourceId);
// The program installs its own resources here; null restores the layer's icons.
void SetIconResourceLoader(IconResourceLoader loader);

class StaticControl final : public Window {
public:
    [[nodiscard]] const char* ClassName() const override { return "Static"; }
    [[nodiscard]] DWORD Kind() const { return Style() & SS_TYPEMASK; }
    [[nodiscard]] HICON Icon() const { return m_icon; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnPaint();
    void PaintText(HDC dc, RECT client);
    void PaintIcon(HDC dc, RECT client);
    HICON SetIcon(HICON icon);
    void LoadIconFromText();
    void Notify(UINT code);

    HICON m_icon = nullptr;
};

}  // namespace platform
