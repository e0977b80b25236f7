// Driving the hotkey list as a user does (rows, headers, the context menu, the properties
// dialog and the delete question), and the one check every list command must pass: the
// hotkey file on disk, the list rows and the held registrations say the same thing.
#pragma once

#include "app_fixture.h"

#include "hotkey/hotkey_value.h"
#include "platform/controls/menu_popup_window.h"
#include "platform/protocol/header_protocol.h"
#include "platform/protocol/menu_protocol.h"

#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace behaviour {

// An INI text as sections of key/value lines, in file order.
struct IniText {
    std::vector<std::string> sectionOrder;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;

    static IniText Parse(const std::string& text)
    {
        IniText ini;
        std::istringstream lines(text);
        std::string line;
        std::string section;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                section = line.substr(1, line.size() - 2);
                ini.sectionOrder.push_back(section);
                ini.sections[section];
            } else if (const auto equals = line.find('='); equals != std::string::npos && !section.empty()) {
                ini.sections[section].emplace_back(line.substr(0, equals), line.substr(equals + 1));
            }
        }
        return ini;
    }
    [[nodiscard]] bool Has(const std::string& section) const { return sections.contains(section); }
    [[nodiscard]] std::string Value(const std::string& section, const std::string& key) const
    {
        const auto found = sections.find(section);
        if (found != sections.end()) {
            for (const auto& [name, value] : found->second) {
                if (name == key) {
                    return value;
                }
            }
        }
        return {};
    }
    // The index values, in key order 1, 2, 3 ... up to the first gap.
    [[nodiscard]] std::vector<std::string> Index() const
    {
        std::vector<std::string> values;
        for (int key = 1; !Value("Hotkeys", std::to_string(key)).empty(); ++key) {
            values.push_back(Value("Hotkeys", std::to_string(key)));
        }
        return values;
    }
};

class ListTest : public AppTest {
protected:
    [[nodiscard]] HotkeyListCtrl& List() const { return Main().m_list; }
    [[nodiscard]] int Rows() const { return List().GetItemCount(); }
    [[nodiscard]] std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < Rows(); ++row) {
            names.push_back(List().GetItemText(row, 0));
        }
        return names;
    }
    [[nodiscard]] std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int row = List().GetNextItem(-1, LVNI_SELECTED); row != -1; row = List().GetNextItem(row, LVNI_SELECTED)) {
            rows.push_back(row);
        }
        return rows;
    }
    [[nodiscard]] int FocusedRow() const { return List().GetNextItem(-1, LVNI_FOCUSED); }
    [[nodiscard]] IniText FileOnDisk() const { return IniText::Parse(config.ReadHotkeyFile()); }

    // The rows, the hotkey file on disk and the system-wide grabs agree: the index lists the
    // rows' values in row order, each row's section holds its record, no record section is
    // left that no row names, each row shows its record, and the grabs are exactly the rows'
    // combinations. `unregistered` rows are known to have lost a registration race.
    void ExpectAgreement(const std::string& context, int unregistered = 0) const
    {
        SCOPED_TRACE(context);
        const IniText file = FileOnDisk();
        std::vector<std::string> rowValues;
        std::set<std::pair<UINT, UINT>> combinations;
        int notRegistered = 0;
        for (int row = 0; row < Rows(); ++row) {
            const HotkeyDialog* record = Main().RecordAt(row);
            ASSERT_NE(record, nullptr) << "row " << row;
            const std::string value = std::to_string(static_cast<std::int32_t>(record->hotkey));
            rowValues.push_back(value);
            EXPECT_EQ(List().GetItemText(row, 0), record->name) << "row " << row;
            EXPECT_EQ(List().GetItemText(row, 1), record->GetHotkeyText()) << "row " << row;
            EXPECT_TRUE(file.Has(value)) << "no section for row " << row;
            EXPECT_EQ(file.Value(value, "Name"), record->name) << "row " << row;
            EXPECT_EQ(file.Value(value, "Target"), record->target) << "row " << row;
            if (record->registered != 0) {
                combinations.insert({hotkey_value::RegistrationModifiers(record->hotkey),
                                     hotkey_value::VirtualKey(record->hotkey)});
            } else {
                ++notRegistered;
            }
        }
        EXPECT_EQ(file.Index(), rowValues) << "the index follows the rows";
        const std::set<std::string> named(rowValues.begin(), rowValues.end());
        for (const std::string& section : file.sectionOrder) {
            if (section != "Hotkeys") {
                EXPECT_TRUE(named.contains(section)) << "section " << section << " is named by no row";
            }
        }
        EXPECT_EQ(notRegistered, unregistered);
        EXPECT_EQ(screen.Grabs(), combinations) << "the grabs are the rows' combinations";
    }

    // ---- The list and its header ----
    void DoubleClickIn(POINT point)
    {
        platform::Window* window = desktop.FromHandle(List().m_hWnd);
        const POINT origin = window->ClientOriginInTopLevel();
        host.DoubleClick(window->TopLevel().Surface(), {origin.x + point.x, origin.y + point.y});
    }
    [[nodiscard]] POINT RowPoint(int row) const
    {
        RECT bounds{};
        List().GetItemRect(row, &bounds, LVIR_BOUNDS);
        return {bounds.left + 20, (bounds.top + bounds.bottom) / 2};
    }
    // A point of the list just below its last row (the list must have room for it).
    [[nodiscard]] POINT EmptyPoint() const
    {
        RECT bounds{};
        List().GetItemRect(Rows() - 1, &bounds, LVIR_BOUNDS);
        return {bounds.left + 20, bounds.bottom + (bounds.bottom - bounds.top) / 2};
    }
    void ClickHeader(int column)
    {
        const auto header = reinterpret_cast<HWND>(List().SendMessage(LVM_GETHEADER, 0, 0));
        RECT item{};
        ::SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        ClickIn(header, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }
    // Selects exactly these rows, as Ctrl+clicks would.
    void SelectRows(const std::vector<int>& rows)
    {
        List().ClearSelection();
        for (const int row : rows) {
            List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }

    // ---- The context menu ----
    [[nodiscard]] platform::MenuPopupWindow* OpenMenu() const
    {
        for (platform::Window* top : desktop.Tree().TopLevels()) {
            if (auto* popup = dynamic_cast<platform::MenuPopupWindow*>(top); popup != nullptr && popup->IsVisible()) {
                return popup;
            }
        }
        return nullptr;
    }
    // The open menu's items as "text" for an enabled one and "(text)" for a greyed one.
    [[nodiscard]] std::vector<std::string> MenuItems() const
    {
        std::vector<std::string> items;
        const platform::MenuPopupWindow* popup = OpenMenu();
        if (popup == nullptr) {
            return items;
        }
        const HMENU menu = &popup->GetMenu();
        for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
            char text[64] = {};
            ::GetMenuStringA(menu, static_cast<UINT>(index), text, sizeof text, MF_BYPOSITION);
            const bool grayed = (::GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION) & MF_GRAYED) != 0;
            items.push_back(grayed ? "(" + std::string(text) + ")" : std::string(text));
        }
        return items;
    }
    void ChooseMenuItem(int index)
    {
        platform::MenuPopupWindow* popup = OpenMenu();
        ASSERT_NE(popup, nullptr);
        const RECT row = popup->ItemRectOnScreen(index);
        const RECT surface = screen.FindSurface(popup->Surface())->clientRect;
        host.Click(popup->Surface(), {(row.left + row.right) / 2 - surface.left, (row.top + row.bottom) / 2 - surface.top});
    }

    // ---- The properties dialog and the delete question ----
    [[nodiscard]] HWND Dialog(const char* title) { return OpenWindow(title); }
    // Fills the open properties dialog; an empty field is left as it is.
    void Fill(HWND dialog, const std::string& name, UINT key, std::initializer_list<UINT> modifiers,
              const std::string& target)
    {
        if (!name.empty()) {
            TypeInto(IDC_NAME, name, dialog);
        }
        if (key != 0) {
            Click(IDC_HOTKEY, dialog);
            Press(VK_DELETE);
            Press(key, modifiers);
        }
        if (!target.empty()) {
            TypeInto(IDC_TARGET, target, dialog);
        }
    }
    // Answers the open delete question with its Yes or No button.
    void Answer(bool yes)
    {
        const HWND box = OpenWindow("Delete Hotkey");
        ASSERT_NE(box, nullptr);
        Click(yes ? IDYES : IDNO, box);
    }
};

// A file of `names.size()` records with the combinations Ctrl + F1, Ctrl + F2 ... and the
// targets /bin/<name>.
inline std::string RecordsFile(const std::vector<std::string>& names)
{
    std::string index = "[Hotkeys]\n";
    std::string sections;
    for (std::size_t row = 0; row < names.size(); ++row) {
        const int value = (0x02 << 16) | static_cast<int>(VK_F1 + row);
        index += std::to_string(row + 1) + "=" + std::to_string(value) + "\n";
        sections += "[" + std::to_string(value) + "]\nName=" + names[row] + "\nTarget=/bin/" + names[row] + "\n";
    }
    return index + sections;
}

}  // namespace behaviour
