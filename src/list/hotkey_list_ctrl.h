// HotkeyListCtrl: the report list of hotkeys that fills the main window. It paints its own
// rows (the highlight across the whole row, each cell cut to its column with a trailing
// "...", the focus rectangle only while the list has the keyboard focus), keeps the
// selection when a press lands on empty space, and holds each record as its rows' data
// without ever owning or reading it.
#pragma once

#include "framework/clistctrl.h"

#include <string>

class HotkeyListCtrl : public CListCtrl {
public:
    // The number of columns: the first index the control cannot describe.
    int GetColumnCount() const;
    // Shortens a text with "..." until it is at most maxWidth pixels wide in the list's
    // font; never below its first character followed by "...".
    void FitTextToWidth(int maxWidth, std::string& text) const;
    // Removes every state bit from every selected row.
    void ClearSelection() const;

    void DrawItem(DRAWITEMSTRUCT* draw) override;

protected:
    void OnLButtonDown(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);

    DECLARE_MESSAGE_MAP()

private:
    void PressOnItemOnly(POINT point);
    void RepaintFocusedRow() const;
};
