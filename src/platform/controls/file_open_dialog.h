// GetOpenFileNameA's dialog: a "Look in" box with the folder and those above it, an Up
// button, the folder's entries in a list, a "File name" box that also takes a typed path or a
// folder to go into, a "Files of type" box, Open and Cancel. Built from the layer's own
// controls; the owner is disabled while it is open.
#pragma once

#include "platform/controls/file_dialog_folder.h"
#include "platform/core/dialog.h"
#include "platform/protocol/file_dialog_protocol.h"

#include <string>
#include <vector>

namespace platform {

// Control ids inside the dialog, for tests that act on it as a user.
inline constexpr int IDC_FILE_LOOK_IN = 1137;
inline constexpr int IDC_FILE_UP = 1138;
inline constexpr int IDC_FILE_LIST = 1120;
inline constexpr int IDC_FILE_NAME = 1152;
inline constexpr int IDC_FILE_TYPES = 1136;

class FileOpenDialog final : public MessageHook {
public:
    explicit FileOpenDialog(OPENFILENAMEA& request);

    LRESULT HookedWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowDestroyed(Window& /*window*/) override { m_dialog = nullptr; }

    static DialogTemplate Template(const std::string& title);

private:
    void Initialise();
    // Shows a folder; says why when it cannot be read and keeps the one on show.
    bool Navigate(const std::string& folder);
    void OnCommand(int id, int code);
    void OnNotify(const NMHDR& header);
    void Open();
    void Activate(int item);
    void Finish(const std::string& path);
    void Say(const std::string& text) const;
    [[nodiscard]] HWND Item(int id) const;
    [[nodiscard]] int SelectedItem() const;
    [[nodiscard]] std::string Patterns() const;

    OPENFILENAMEA& m_request;
    Window* m_dialog = nullptr;
    std::string m_folder;
    std::vector<std::string> m_chain;
    std::vector<FolderEntry> m_entries;
    int m_filterIndex = 0;
};

}  // namespace platform
