// A list view in a dialog on the headless desktop, with a parent that records what the
// list tells it (notifications, owner-draw requests) and can answer them.
#pragma once

#include "platform/controls/header_control.h"
#include "platform/protocol/list_view_protocol.h"
#include "platform/controls/list_view_control.h"
#include "platform/base/virtual_keys.h"
#include "support/dialog_builder.h"
#include "support/headless_desktop.h"
#include "support/message_recorder.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace listview_test {

// One decoded WM_NOTIFY. Fields the notification's code does not carry keep their defaults, so
// `item` stays -1 for codes outside those handled in Answer, such as NM_SETFOCUS.
struct Notification {
    UINT code = 0;
    HWND from = nullptr;
    int item = -1;
    int subItem = 0;
    UINT newState = 0;
    UINT oldState = 0;
    UINT changed = 0;
    LPARAM param = 0;
    WORD key = 0;
};

// DrawRequest copies the DRAWITEMSTRUCT fields one by one, so tests can inspect them after the
// message has been handled.
struct DrawRequest {
    UINT controlType = 0;
    UINT controlId = 0;
    UINT item = 0;
    UINT action = 0;
    UINT state = 0;
    HWND window = nullptr;
    RECT rect;
    std::uintptr_t data = 0;
};

// Decodes the list's notifications and owner-draw requests on top of the recorded messages.
class RecordingParent final : public test_support::RecordingHook {
public:
    // Both vectors are in arrival order. Tests rely on that order, for example by checking that
    // the first and last notifications are key presses.
    std::vector<Notification> notifications;
    std::vector<DrawRequest> draws;
    // Optional: the answer to a notification (refusing a change, for example).
    std::function<LRESULT(const NMHDR&)> answer;
    // Optional: paints a row the way a program would.
    std::function<void(const DRAWITEMSTRUCT&)> paint;

    // Returns copies of the matching notifications in arrival order, or an empty vector if none
    // came. Tests use its size to count how often a code arrived.
    [[nodiscard]] std::vector<Notification> Of(UINT code) const
    {
        std::vector<Notification> found;
        for (const Notification& notification : notifications) {
            if (notification.code == code) {
                found.push_back(notification);
            }
        }
        return found;
    }
    // Clears the base hook's message log together with the decoded lists, so a test can start
    // counting from a known point after its setup.
    void Clear()
    {
        log.Clear();
        notifications.clear();
        draws.clear();
    }

protected:
    // Takes WM_NOTIFY and WM_DRAWITEM and returns std::nullopt for every other message, so this
    // hook gives no answer to those.
    std::optional<LRESULT> Answer(UINT message, WPARAM /*wParam*/, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            Notification recorded;
            recorded.code = header.code;
            recorded.from = header.hwndFrom;
            // LVN_KEYDOWN is tested first because its structure is NMLVKEYDOWN rather than
            // NMLISTVIEW. Reading it as NMLISTVIEW would fill `item` and the state fields from the
            // wrong memory.
            if (header.code == LVN_KEYDOWN) {
                recorded.key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
            } else if (IsListViewItemNotification(header.code)) {
                const auto& item = *reinterpret_cast<const NMLISTVIEW*>(lParam);
                recorded.item = item.iItem;
                recorded.subItem = item.iSubItem;
                recorded.newState = item.uNewState;
                recorded.oldState = item.uOldState;
                recorded.changed = item.uChanged;
                recorded.param = item.lParam;
            } else if (header.code == HDN_ITEMCLICKA || header.code == HDN_BEGINTRACKA ||
                       header.code == HDN_ENDTRACKA || header.code == HDN_TRACKA) {
                // Only the ANSI header codes are matched and only their item index is kept. Any
                // other header code is recorded with `item` left at -1.
                recorded.item = reinterpret_cast<const NMHEADERA*>(lParam)->iItem;
            }
            notifications.push_back(recorded);
            // Without an `answer`, every notification gets 0. With one, its result goes straight
            // back to the list, for example to refuse a change.
            return answer ? answer(header) : 0;
        }
        if (message == WM_DRAWITEM) {
            const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            draws.push_back({draw.CtlType, draw.CtlID, draw.itemID, draw.itemAction, draw.itemState, draw.hwndItem,
                             draw.rcItem, draw.itemData});
            if (paint) {
                paint(draw);
            }
            // TRUE is returned after recording even when no `paint` is set, so the request counts
            // as handled whether or not anything was drawn.
            return TRUE;
        }
        return std::nullopt;
    }

private:
    // Lists the codes whose lParam this hook reads through the NMLISTVIEW layout to get the row,
    // subitem, state and lParam.
    static bool IsListViewItemNotification(UINT code)
    {
        return code == LVN_ITEMCHANGING || code == LVN_ITEMCHANGED || code == LVN_INSERTITEM ||
               code == LVN_DELETEITEM || code == LVN_DELETEALLITEMS || code == LVN_COLUMNCLICK || code == NM_CLICK ||
               code == NM_DBLCLK || code == NM_RCLICK;
    }
};

// The hotkey list's own style: several rows selectable, sortable header, owner-drawn rows.
inline constexpr DWORD kProgramListStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED;
// The same style without owner drawing, for tests that add their own bits such as LVS_SINGLESEL.
inline constexpr DWORD kPlainListStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT;
// The control id in the dialog template, used afterwards to find the list with GetDlgItem.
inline constexpr int kListId = 1000;

// Builds a dialog holding one list, with `parent` as the dialog's hook. It wraps the list's
// messages, the simulated mouse and keyboard input, and the state queries the tests use. Members
// are destroyed in reverse order of declaration, which is why `parent` is declared before
// `headless`.
struct ListViewFixture {
    // The parent's hook outlives the desktop, which tells it when the dialog goes.
    RecordingParent parent;
    test_support::HeadlessDesktop headless;
    HWND dialog = nullptr;
    HWND list = nullptr;

    // The list fills dialog units (1, 1, 249, 112) of a 252 x 130 dialog, as in the program.
    explicit ListViewFixture(DWORD listStyle = kProgramListStyle, int widthUnits = 249, int heightUnits = 112)
    {
        // The dialog is 3 units wider and 18 taller than the list. With the defaults that gives
        // 249+3 by 112+18, which is 252 x 130.
        const platform::DialogTemplate dialogTemplate = test_support::DialogOf(
            "List", widthUnits + 3, heightUnits + 18,
            {test_support::Control("SysListView32", "", kListId, 1, 1, widthUnits, heightUnits, listStyle)},
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | WS_VISIBLE);
        // The recording parent is passed as the hook, so every message sent to the dialog goes
        // through it. PumpAll lets the creation messages run before the list is looked up by id.
        dialog = platform::CreateDialogFromTemplate(headless.desktop, dialogTemplate, nullptr, &parent, 0);
        headless.desktop.PumpAll();
        list = GetDlgItem(dialog, kListId);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return headless.desktop.SendMessage(list, message, wParam, lParam);
    }
    // Gives the real control object, for metrics such as HeaderHeight and RowHeight. The
    // dereference assumes the handle belongs to a ListViewControl.
    [[nodiscard]] platform::ListViewControl& Control() const
    {
        return *dynamic_cast<platform::ListViewControl*>(headless.desktop.FromHandle(list));
    }

    // Inserts columns at indexes 0, 1, 2, … in the order of `widths`, titled "Column 0", "Column
    // 1" and so on. Each title string lives until its LVM_INSERTCOLUMNA call returns.
    void AddColumns(std::initializer_list<int> widths)
    {
        int index = 0;
        for (const int width : widths) {
            std::string title = "Column " + std::to_string(index);
            LVCOLUMNA column;
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.fmt = LVCFMT_LEFT;
            column.cx = width;
            column.pszText = title.data();
            Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
        }
    }
    // Appends a row and returns the index reported by LVM_INSERTITEMA. The text is copied because
    // pszText needs a non-const buffer.
    int AddRow(const std::string& text, LPARAM param = 0)
    {
        std::string copy = text;
        LVITEMA item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        // The item index is set to the current row count, so each new row goes at the end: 0, 1,
        // 2, …
        item.iItem = static_cast<int>(Send(LVM_GETITEMCOUNT));
        item.pszText = copy.data();
        item.lParam = param;
        return static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }
    // Row i gets the text "Row i" and the lParam i.
    void AddRows(int count)
    {
        for (int index = 0; index < count; ++index) {
            AddRow("Row " + std::to_string(index), index);
        }
    }
    // The default mask covers both selection and focus, so a state of 0 clears both. Passing
    // LVIS_SELECTED with the mask LVIS_SELECTED changes selection only and leaves focus alone.
    void SetState(int index, UINT state, UINT mask = LVIS_SELECTED | LVIS_FOCUSED)
    {
        LVITEMA item;
        item.state = state;
        item.stateMask = mask;
        Send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    [[nodiscard]] std::string Text(int index, int subItem = 0)
    {
        // A zeroed buffer of 256 chars. Longer text is cut to fit, and a failed call returns "".
        char buffer[256] = {};
        LVITEMA item;
        item.iSubItem = subItem;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    // Starts at -1, which searches from the first row, and then continues from each row found
    // until the list reports -1. The result is in ascending row order.
    [[nodiscard]] std::vector<int> Selected()
    {
        std::vector<int> rows;
        for (int index = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); index != -1;
             index = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED))) {
            rows.push_back(index);
        }
        return rows;
    }
    // Returns -1 when no row has the focus.
    [[nodiscard]] int Focused() { return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }
    [[nodiscard]] int TopIndex() { return static_cast<int>(Send(LVM_GETTOPINDEX)); }

    // A point in the list's client area: row `index` (as currently scrolled), x pixels in.
    [[nodiscard]] POINT RowPoint(int index, int x = 10)
    {
        const platform::ListViewControl& control = Control();
        // Aims at the vertical middle of the row below the header. For example, with a header of
        // 20, rows of 16 and top index 0, row 2 gives y = 20 + 32 + 8 = 60. An index past the last
        // row lands in the empty space below the rows.
        const int y = control.HeaderHeight() + (index - TopIndex()) * control.RowHeight() + control.RowHeight() / 2;
        return {x, y};
    }
    [[nodiscard]] POINT OnScreen(HWND window, POINT clientPoint) const { return headless.PointIn(window, clientPoint); }
    [[nodiscard]] platform::SurfaceId Surface() const { return headless.SurfaceOf(list); }

    // Clicks a point of the list's client area with modifier keys held.
    void Click(POINT point, const std::vector<UINT>& modifiers = {},
               platform::MouseButton button = platform::MouseButton::Left)
    {
        // The modifiers go down before the click and are released only after the click has been
        // pumped, so the list handles the click while they are held.
        for (const UINT modifier : modifiers) {
            headless.host.KeyDown(modifier);
        }
        headless.host.Click(Surface(), OnScreen(list, point), button);
        headless.desktop.PumpAll();
        for (const UINT modifier : modifiers) {
            headless.host.KeyUp(modifier);
        }
        headless.desktop.PumpAll();
    }
    // Presses a key with modifiers held, letting the list see the key while they are down.
    void Press(UINT virtualKey, const std::vector<UINT>& modifiers = {})
    {
        for (const UINT modifier : modifiers) {
            headless.host.KeyDown(modifier);
        }
        // The key goes down and up before the first pump, while the modifiers are still held. The
        // list therefore sees the whole key press with them down.
        headless.host.KeyDown(virtualKey, {}, true);
        headless.host.KeyUp(virtualKey, true);
        headless.desktop.PumpAll();
        for (const UINT modifier : modifiers) {
            headless.host.KeyUp(modifier);
        }
        headless.desktop.PumpAll();
    }
    // Sets the focus through the desktop's focus manager and pumps, so the focus notifications
    // reach `parent` before the call returns.
    void Focus()
    {
        headless.desktop.Focusing().SetFocus(list);
        headless.desktop.PumpAll();
    }
};

}  // namespace listview_test
