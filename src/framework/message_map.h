// Message maps: a compile-time table per class that binds a window message, a command id or
// a (control id, notification) pair to a member function. Each entry is made by a macro that
// names the member; a misspelt member or a wrong signature fails to compile. Lookups walk
// from the most derived class's table to its bases.
//
//   class MainWindow : public CDialog {
//       ...
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(MainWindow, CDialog)
//       ON_WM_PAINT()
//       ON_COMMAND(1001, OnEdit)
//       ON_NOTIFY(LVN_ITEMCHANGED, 1000, OnItemChanged)
//   END_MESSAGE_MAP()
#pragma once

#include "platform/base/win_types.h"
#include "platform/core/messages.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/edit_protocol.h"

#include <cstddef>
#include <iterator>

// Handlers receive the target as CWnd& and cast it to the mapping class.
class CWnd;

namespace framework {

// Message entries match on the window message alone; Command and Notify entries match on control
// id plus notification code.
enum class EntryKind { Message, Command, Notify };

// One row of a class's table. The zero-initialised row that END_MESSAGE_MAP appends has a null
// invoke and is never reached, because the count excludes it.
struct MessageMapEntry {
    EntryKind kind = EntryKind::Message;
    UINT message = 0;  // the window message (Message kind)
    UINT code = 0;     // the notification code (Command and Notify kinds)
    UINT id = 0;       // the command or control id (Command and Notify kinds)
    // Calls the member; `result` receives what the message returns.
    void (*invoke)(CWnd& target, WPARAM wParam, LPARAM lParam, LRESULT& result) = nullptr;
};

struct MessageMap {
    // Returns the base class's table; null only for CWnd's own table, which ends the lookup walk.
    const MessageMap* (*base)() = nullptr;
    const MessageMapEntry* entries = nullptr;
    // The number of real entries, not counting the closing sentinel.
    std::size_t count = 0;
};

}  // namespace framework

// The macro leaves the class in a protected section, so members declared after it are protected
// unless another access label follows; the base class must declare a virtual GetMessageMap for the
// override to compile.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const framework::MessageMap* GetThisMessageMap();    \
    const framework::MessageMap* GetMessageMap() const override;

// Defines both lookups: the virtual one returns the table of the object's own class, and the
// static one builds this class's table once, on first call. The ThisClass and TheBaseClass aliases
// exist only between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, so the ON_ macros can be used only
// there.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const framework::MessageMap* theClass::GetMessageMap() const                        \
    {                                                                                   \
        return GetThisMessageMap();                                                     \
    }                                                                                   \
    const framework::MessageMap* theClass::GetThisMessageMap()                          \
    {                                                                                   \
        using ThisClass [[maybe_unused]] = theClass;                                                   \
        using TheBaseClass = baseClass;                                                 \
        static const framework::MessageMapEntry entries[] = {

// The empty braces add a sentinel row so the array is never empty, and the count subtracts it: a
// map with two ON_ entries has three rows and a count of 2. The base link names the base class's
// static GetThisMessageMap, which is CWnd's when the base declares no map of its own.
#define END_MESSAGE_MAP()                                                                        \
    {}                                                                                           \
    }                                                                                            \
    ;                                                                                            \
    static const framework::MessageMap map{&TheBaseClass::GetThisMessageMap, entries,           \
                                           std::size(entries) - 1};                              \
    return &map;                                                                                 \
    }

// The static cast relies on each table being reached only through the GetMessageMap of an object
// of this class or of a class derived from it, which the base-ward walk ensures.
#define FRAMEWORK_SELF(target) static_cast<ThisClass&>(target)

// ---- Commands and notifications ----

// void Handler();
#define ON_COMMAND(id, member)                                                                  \
    {framework::EntryKind::Command, WM_COMMAND, 0, static_cast<UINT>(id),                         \
     [](CWnd& target, WPARAM, LPARAM, LRESULT&) { FRAMEWORK_SELF(target).member(); }},

// void Handler(); for a control notification sent with WM_COMMAND.
#define ON_CONTROL(code, id, member)                                                             \
    {framework::EntryKind::Command, WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), \
     [](CWnd& target, WPARAM, LPARAM, LRESULT&) { FRAMEWORK_SELF(target).member(); }},

// These name the common control notifications; each is an ON_CONTROL entry, so it needs the exact
// notification code as well as the id.
#define ON_BN_CLICKED(id, member) ON_CONTROL(BN_CLICKED, id, member)
#define ON_EN_CHANGE(id, member) ON_CONTROL(EN_CHANGE, id, member)
#define ON_CBN_SELCHANGE(id, member) ON_CONTROL(CBN_SELCHANGE, id, member)
#define ON_CBN_EDITCHANGE(id, member) ON_CONTROL(CBN_EDITCHANGE, id, member)

// void Handler(NMHDR* header, LRESULT* result);
#define ON_NOTIFY(code, id, member)                                                               \
    {framework::EntryKind::Notify, WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id),     \
     [](CWnd& target, WPARAM, LPARAM lParam, LRESULT& result) {                                   \
         FRAMEWORK_SELF(target).member(reinterpret_cast<NMHDR*>(lParam), &result);                 \
     }},

// LRESULT Handler(WPARAM, LPARAM);
#define ON_MESSAGE(message, member)                                                               \
    {framework::EntryKind::Message, static_cast<UINT>(message), 0, 0,                             \
     [](CWnd& target, WPARAM wParam, LPARAM lParam, LRESULT& result) {                            \
         result = FRAMEWORK_SELF(target).member(wParam, lParam);                                   \
     }},

// ---- Window messages with cracked arguments ----

#define ON_WM_PAINT()                                                                             \
    {framework::EntryKind::Message, WM_PAINT, 0, 0,                                               \
     [](CWnd& target, WPARAM, LPARAM, LRESULT&) { FRAMEWORK_SELF(target).OnPaint(); }},

// The handler's icon handle becomes the message's result.
#define ON_WM_QUERYDRAGICON()                                                                     \
    {framework::EntryKind::Message, WM_QUERYDRAGICON, 0, 0,                                       \
     [](CWnd& target, WPARAM, LPARAM, LRESULT& result) {                                          \
         result = reinterpret_cast<LRESULT>(FRAMEWORK_SELF(target).OnQueryDragIcon());            \
     }},

// The handler is looked up by name in the mapping class; one that is not redeclared resolves to
// CWnd's default, which calls Default. The same holds for every cracked entry below.
#define ON_WM_DESTROY()                                                                           \
    {framework::EntryKind::Message, WM_DESTROY, 0, 0,                                             \
     [](CWnd& target, WPARAM, LPARAM, LRESULT&) { FRAMEWORK_SELF(target).OnDestroy(); }},

// Any non-zero wParam is passed as TRUE.
#define ON_WM_ENDSESSION()                                                                        \
    {framework::EntryKind::Message, WM_ENDSESSION, 0, 0,                                          \
     [](CWnd& target, WPARAM wParam, LPARAM, LRESULT&) {                                          \
         FRAMEWORK_SELF(target).OnEndSession(wParam != 0 ? TRUE : FALSE);                          \
     }},

// lParam is passed as the MINMAXINFO to fill in; the message's result stays 0.
#define ON_WM_GETMINMAXINFO()                                                                     \
    {framework::EntryKind::Message, WM_GETMINMAXINFO, 0, 0,                                       \
     [](CWnd& target, WPARAM, LPARAM lParam, LRESULT&) {                                          \
         FRAMEWORK_SELF(target).OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));           \
     }},

// The width and height are the unsigned low and high words of lParam; example: lParam 0x01E00280
// gives cx 640 and cy 480.
#define ON_WM_SIZE()                                                                              \
    {framework::EntryKind::Message, WM_SIZE, 0, 0,                                                \
     [](CWnd& target, WPARAM wParam, LPARAM lParam, LRESULT&) {                                   \
         FRAMEWORK_SELF(target).OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), \
                                       HIWORD(static_cast<std::uintptr_t>(lParam)));              \
     }},

// wParam is narrowed to UINT, and lParam is passed unchanged.
#define ON_WM_SYSCOMMAND()                                                                        \
    {framework::EntryKind::Message, WM_SYSCOMMAND, 0, 0,                                          \
     [](CWnd& target, WPARAM wParam, LPARAM lParam, LRESULT&) {                                   \
         FRAMEWORK_SELF(target).OnSysCommand(static_cast<UINT>(wParam), lParam);                   \
     }},

// The id is the one given to SetTimer.
#define ON_WM_TIMER()                                                                             \
    {framework::EntryKind::Message, WM_TIMER, 0, 0,                                               \
     [](CWnd& target, WPARAM wParam, LPARAM, LRESULT&) {                                          \
         FRAMEWORK_SELF(target).OnTimer(static_cast<std::uintptr_t>(wParam));                      \
     }},

// The window comes from wParam and may be null when it has no framework object. The coordinates
// are signed, so a low word of 0xFFF6 gives x = -10, which can occur on screens left of the
// primary one.
#define ON_WM_CONTEXTMENU()                                                                       \
    {framework::EntryKind::Message, WM_CONTEXTMENU, 0, 0,                                         \
     [](CWnd& target, WPARAM wParam, LPARAM lParam, LRESULT&) {                                   \
         FRAMEWORK_SELF(target).OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),   \
                                              POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});  \
     }},

// The flags come from wParam and the point from the signed low and high words of lParam.
#define ON_WM_LBUTTONDOWN()                                                                       \
    {framework::EntryKind::Message, WM_LBUTTONDOWN, 0, 0,                                         \
     [](CWnd& target, WPARAM wParam, LPARAM lParam, LRESULT&) {                                   \
         FRAMEWORK_SELF(target).OnLButtonDown(static_cast<UINT>(wParam),                          \
                                              POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});  \
     }},

// Cracked the same way as the left button: the flags from wParam and the signed point from lParam.
#define ON_WM_RBUTTONDOWN()                                                                       \
    {framework::EntryKind::Message, WM_RBUTTONDOWN, 0, 0,                                         \
     [](CWnd& target, WPARAM wParam, LPARAM lParam, LRESULT&) {                                   \
         FRAMEWORK_SELF(target).OnRButtonDown(static_cast<UINT>(wParam),                          \
                                              POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});  \
     }},

// The window losing the focus comes from wParam; it is null when that window has no framework
// object or the handle is null.
#define ON_WM_SETFOCUS()                                                                          \
    {framework::EntryKind::Message, WM_SETFOCUS, 0, 0,                                            \
     [](CWnd& target, WPARAM wParam, LPARAM, LRESULT&) {                                          \
         FRAMEWORK_SELF(target).OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));     \
     }},

// The window gaining the focus comes from wParam and may be null for the same reasons.
#define ON_WM_KILLFOCUS()                                                                         \
    {framework::EntryKind::Message, WM_KILLFOCUS, 0, 0,                                           \
     [](CWnd& target, WPARAM wParam, LPARAM, LRESULT&) {                                          \
         FRAMEWORK_SELF(target).OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));    \
     }},
