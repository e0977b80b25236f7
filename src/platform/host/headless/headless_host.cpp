/*
 * Implements the in-memory desktop for tests. VirtualScreen holds what all hosts share (surfaces
 * by id, the active surface, hotkey grabs, pressed keys, clipboard, single-instance claims), and
 * each HeadlessHost, as its friend, edits that state directly. Test-side input methods turn keys,
 * clicks and text into HostEvents queued on a host, and the program's loop drains them through
 * PollEvents. WaitForEvents runs the next scripted step when nothing is queued, and a wait with no
 * step left or a loop that never waits throws HeadlessStall instead of blocking.
 */
#include "platform/host/headless/headless_host.h"

#include "platform/core/messages.h"
#include "platform/base/virtual_keys.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// A loop that keeps finding work without ever waiting has run away.
constexpr long kMaximumPollsWithoutWait = 5'000'000;

// Maps an ASCII character to the key a keyboard would send: letters to their uppercase code ('a'
// gives 'A'), digits to themselves, space, tab, line ends and a few punctuation marks to their
// keys, and anything else, such as '?', to VK_OEM_7.
UINT VirtualKeyOfCharacter(char character)
{
    const auto c = static_cast<unsigned char>(character);
    if (std::isalpha(c) != 0) {
        return static_cast<UINT>(std::toupper(c));
    }
    if (std::isdigit(c) != 0) {
        return c;
    }
    switch (c) {
    case ' ':
        return VK_SPACE;
    case '\t':
        return VK_TAB;
    case '\n':
    case '\r':
        return VK_RETURN;
    case '-':
        return VK_OEM_MINUS;
    case '.':
        return VK_OEM_PERIOD;
    case ',':
        return VK_OEM_COMMA;
    case '/':
        return VK_OEM_2;
    default:
        return VK_OEM_7;
    }
}

}  // namespace

// ---- The screen ----

VirtualScreen::VirtualScreen(SIZE size) : m_size(size) {}

bool VirtualScreen::PressHotkey(UINT modifiers, UINT virtualKey)
{
    // The event goes into the grabbing host's queue with the id it grabbed with; an ungrabbed
    // combination queues nothing.
    const auto found = m_grabs.find({modifiers, virtualKey});
    if (found == m_grabs.end()) {
        return false;
    }
    found->second.first->Inject(HotkeyEvent{found->second.second});
    return true;
}

bool VirtualScreen::IsHotkeyGrabbed(UINT modifiers, UINT virtualKey) const
{
    return m_grabs.contains({modifiers, virtualKey});
}

std::set<std::pair<UINT, UINT>> VirtualScreen::Grabs() const
{
    std::set<std::pair<UINT, UINT>> grabs;
    for (const auto& grab : m_grabs) {
        grabs.insert(grab.first);
    }
    return grabs;
}

const HeadlessSurface* VirtualScreen::FindSurface(SurfaceId id) const
{
    const auto found = m_surfaces.find(id);
    return found != m_surfaces.end() ? &found->second : nullptr;
}

const HeadlessSurface* VirtualScreen::FindSurfaceByTitle(const std::string& title) const
{
    // The search runs in surface-id order, so with duplicate titles the earliest created surface
    // wins.
    for (const auto& [id, surface] : m_surfaces) {
        if (surface.title == title) {
            return &surface;
        }
    }
    return nullptr;
}

std::vector<const HeadlessSurface*> VirtualScreen::Surfaces() const
{
    std::vector<const HeadlessSurface*> surfaces;
    for (const auto& [id, surface] : m_surfaces) {
        surfaces.push_back(&surface);
    }
    return surfaces;
}

// ---- The host ----

HeadlessHost::HeadlessHost(VirtualScreen& screen) : m_screen(screen) {}

HeadlessHost::~HeadlessHost()
{
    // Removes every surface, grab and instance claim this host owns, so no other host reaches it
    // through a stored owner pointer afterwards; erase returns the next iterator, which keeps
    // these loops valid.
    for (auto surface = m_screen.m_surfaces.begin(); surface != m_screen.m_surfaces.end();) {
        surface = surface->second.owner == this ? m_screen.m_surfaces.erase(surface) : std::next(surface);
    }
    for (auto grab = m_screen.m_grabs.begin(); grab != m_screen.m_grabs.end();) {
        grab = grab->second.first == this ? m_screen.m_grabs.erase(grab) : std::next(grab);
    }
    std::erase_if(m_screen.m_instanceClaims, [this](const auto& claim) { return claim.second == this; });
}

HeadlessSurface* HeadlessHost::Find(SurfaceId surface)
{
    const auto found = m_screen.m_surfaces.find(surface);
    return found != m_screen.m_surfaces.end() ? &found->second : nullptr;
}

bool HeadlessHost::PollEvents(HostEventSink& sink)
{
    // Counts polls since the last WaitForEvents and throws on the one after five million. The
    // counter is reset before throwing, so a test that catches the stall starts a fresh count.
    if (++m_pollsWithoutWait > kMaximumPollsWithoutWait) {
        m_pollsWithoutWait = 0;
        throw HeadlessStall("the message loop ran away: it never waited for input");
    }
    if (m_events.empty()) {
        return false;
    }
    // Each event is popped before dispatch, so events the sink queues while handling it land
    // behind it and are delivered in this same call.
    while (!m_events.empty()) {
        HostEvent event = std::move(m_events.front());
        m_events.pop_front();
        sink.OnHostEvent(event);
    }
    return true;
}

void HeadlessHost::WaitForEvents(std::optional<std::uint64_t> /*timeoutMilliseconds*/, HostEventSink& sink)
{
    // The timeout is ignored and the virtual clock does not move; waiting only resets the runaway
    // counter and, when nothing is queued, runs one step.
    m_pollsWithoutWait = 0;
    if (m_events.empty()) {
        if (m_steps.empty()) {
            throw HeadlessStall("the program waits for input and the test has no step left");
        }
        // The step leaves the queue before it runs, so a step that queues more steps or re-enters
        // the loop, as inside a modal dialog, does not meet itself again.
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
    PollEvents(sink);
}

// ---- Surfaces ----

SurfaceId HeadlessHost::CreateSurface(const SurfaceOptions& options)
{
    HeadlessSurface surface;
    // Ids come from the screen's counter, shared by all hosts, so they are unique across hosts,
    // start at 1 and are not reused.
    surface.id = m_screen.m_nextSurface++;
    surface.owner = this;
    surface.options = options;
    surface.title = options.title;
    surface.clientRect = options.clientRect;
    m_screen.m_surfaces.emplace(surface.id, surface);
    return surface.id;
}

void HeadlessHost::DestroySurface(SurfaceId surface)
{
    // Any host may erase any surface; clearing the active id keeps ActiveSurface from naming a
    // surface that is gone.
    m_screen.m_surfaces.erase(surface);
    if (m_screen.m_active == surface) {
        m_screen.m_active = kNoSurface;
    }
}

void HeadlessHost::SetSurfaceTitle(SurfaceId surface, std::string_view title)
{
    if (HeadlessSurface* found = Find(surface)) {
        found->title = std::string(title);
    }
}

void HeadlessHost::SetSurfaceIcon(SurfaceId surface, HICON icon)
{
    if (HeadlessSurface* found = Find(surface)) {
        found->icon = icon;
    }
}

void HeadlessHost::SetSurfaceRect(SurfaceId surface, const RECT& clientRect)
{
    if (HeadlessSurface* found = Find(surface)) {
        found->clientRect = clientRect;
    }
}

void HeadlessHost::SetSurfaceState(SurfaceId surface, ShowState state)
{
    if (HeadlessSurface* found = Find(surface)) {
        found->state = state;
        // Hiding or minimizing the active surface leaves none active, and no focus event is
        // queued.
        if (state == ShowState::Hidden || state == ShowState::Minimized) {
            if (m_screen.m_active == surface) {
                m_screen.m_active = kNoSurface;
            }
        }
    }
}

void HeadlessHost::SetSurfaceMinimumSize(SurfaceId surface, SIZE clientSize)
{
    if (HeadlessSurface* found = Find(surface)) {
        found->minimumSize = clientSize;
    }
}

void HeadlessHost::DragFrameTo(SurfaceId surface, SIZE clientSize)
{
    HeadlessSurface* found = Find(surface);
    if (found == nullptr) {
        return;
    }
    // Each dimension is raised to its minimum separately: with a 200x150 minimum, dragging to
    // 100x300 gives 200x300. The top-left corner stays put and the change is queued on this host.
    const LONG width = std::max(clientSize.cx, found->minimumSize.cx);
    const LONG height = std::max(clientSize.cy, found->minimumSize.cy);
    found->clientRect = {found->clientRect.left, found->clientRect.top, found->clientRect.left + width,
                         found->clientRect.top + height};
    m_events.push_back(SurfaceChangedEvent{surface, found->clientRect, found->state});
}

void HeadlessHost::ClickTrayIcon(MouseButton button, POINT screenPoint)
{
    // Every button but Right is reported as a left click, so a middle click arrives as LeftDown
    // then LeftUp.
    const bool left = button != MouseButton::Right;
    m_events.push_back(TrayEvent{left ? TrayClick::LeftDown : TrayClick::RightDown, screenPoint});
    m_events.push_back(TrayEvent{left ? TrayClick::LeftUp : TrayClick::RightUp, screenPoint});
}

void HeadlessHost::SetSurfaceEnabled(SurfaceId surface, bool enabled)
{
    if (HeadlessSurface* found = Find(surface)) {
        found->enabled = enabled;
    }
}

void HeadlessHost::ActivateSurface(SurfaceId surface)
{
    const SurfaceId previous = m_screen.m_active;
    // Re-activating the active surface does nothing; otherwise only a previous surface of another
    // host hears that it lost focus, and the newly active surface gets no event.
    if (previous == surface) {
        return;
    }
    m_screen.m_active = surface;
    // Another process's window loses the focus as on a real display.
    if (HeadlessSurface* old = Find(previous); old != nullptr && old->owner != this) {
        old->owner->Inject(FocusEvent{previous, false});
    }
}

RECT HeadlessHost::FrameExtents(SurfaceId surface) const
{
    const auto found = m_screen.m_surfaces.find(surface);
    if (found == m_screen.m_surfaces.end()) {
        return {};
    }
    // Unknown surfaces and popups have no frame; dialogs and applications share the same extents,
    // one pixel thicker on every side when resizable.
    switch (found->second.options.kind) {
    case SurfaceKind::Popup:
        return {};
    case SurfaceKind::Dialog:
        return found->second.options.resizable ? RECT{4, 23, 4, 4} : RECT{3, 22, 3, 3};
    case SurfaceKind::Application:
    default:
        return found->second.options.resizable ? RECT{4, 23, 4, 4} : RECT{3, 22, 3, 3};
    }
}

void HeadlessHost::Present(SurfaceId surface, const Bitmap& pixels, const RECT& /*dirty*/)
{
    if (HeadlessSurface* found = Find(surface)) {
        // Only the address of the caller's bitmap is kept, so reading pixels later shows that
        // bitmap's current contents; the dirty rectangle is ignored.
        found->pixels = &pixels;
        ++found->presentCount;
    }
}

void HeadlessHost::Beep(UINT type) { m_beeps.push_back(type); }

void HeadlessHost::MessageBoxShown(std::string_view caption, std::string_view text, UINT type)
{
    m_messageBoxes.push_back({std::string(caption), std::string(text), type});
}

// ---- Input ----

void HeadlessHost::KeyEventFor(UINT virtualKey, bool down, std::string text, bool extended)
{
    // The screen's key state changes first, so IsKeyDown from any host and the shift and control
    // flags of later button events see it.
    if (down) {
        m_screen.m_keysDown.insert(virtualKey);
    } else {
        m_screen.m_keysDown.erase(virtualKey);
    }
    KeyEvent event;
    event.surface = m_screen.m_active;
    event.down = down;
    event.virtualKey = virtualKey;
    event.extended = extended;
    event.text = std::move(text);
    // A key pressed over another process's window goes to that process.
    if (HeadlessSurface* active = Find(m_screen.m_active); active != nullptr && active->owner != this) {
        active->owner->Inject(event);
        return;
    }
    Inject(event);
}

void HeadlessHost::KeyDown(UINT virtualKey, std::string text, bool extended)
{
    KeyEventFor(virtualKey, true, std::move(text), extended);
}

void HeadlessHost::KeyUp(UINT virtualKey, bool extended) { KeyEventFor(virtualKey, false, {}, extended); }

void HeadlessHost::PressKey(UINT virtualKey, std::initializer_list<UINT> modifiers)
{
    // Modifiers go down in the given order and come up in reverse, around one press and release of
    // the key.
    for (UINT modifier : modifiers) {
        KeyDown(modifier);
    }
    std::string text;
    // Only digits, letters and space carry their character as text, letters in lowercase unless
    // VK_SHIFT is among the modifiers: PressKey('A', {VK_CONTROL}) sends "a", PressKey('A',
    // {VK_SHIFT}) sends "A".
    const bool printable = (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z') ||
                           virtualKey == VK_SPACE;
    if (printable) {
        const bool shift = std::find(modifiers.begin(), modifiers.end(), VK_SHIFT) != modifiers.end();
        char character = static_cast<char>(virtualKey);
        if (virtualKey >= 'A' && virtualKey <= 'Z' && !shift) {
            character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        }
        text = std::string(1, character);
    } else if (virtualKey == VK_RETURN) {
        text = "\r";
    } else if (virtualKey == VK_TAB) {
        text = "\t";
    } else if (virtualKey == VK_ESCAPE) {
        text = "\x1b";
    } else if (virtualKey == VK_BACK) {
        text = "\b";
    }
    // Navigation and editing keys are flagged extended; the modifiers' own events never are.
    const bool extended = virtualKey == VK_LEFT || virtualKey == VK_RIGHT || virtualKey == VK_UP ||
                          virtualKey == VK_DOWN || virtualKey == VK_HOME || virtualKey == VK_END ||
                          virtualKey == VK_PRIOR || virtualKey == VK_NEXT || virtualKey == VK_INSERT ||
                          virtualKey == VK_DELETE;
    KeyDown(virtualKey, text, extended);
    KeyUp(virtualKey, extended);
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        KeyUp(*modifier);
    }
}

void HeadlessHost::Type(const std::string& text)
{
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // The sequence length comes from the lead byte: below 0x80 one byte, 110xxxxx two,
        // 1110xxxx three, any other byte four; substr stops at the end, so a cut sequence becomes
        // a shorter last character.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        const std::string character = text.substr(index, length);
        // Multi-byte characters use VK_OEM_7 with the whole sequence as text, and only ASCII
        // capitals are wrapped in Shift: "Hé" sends Shift down, 'H' with "H", Shift up, then
        // VK_OEM_7 with "é".
        const UINT virtualKey = length == 1 ? VirtualKeyOfCharacter(text[index]) : VK_OEM_7;
        const bool shift = length == 1 && std::isupper(lead) != 0;
        if (shift) {
            KeyDown(VK_SHIFT);
        }
        KeyDown(virtualKey, character);
        KeyUp(virtualKey);
        if (shift) {
            KeyUp(VK_SHIFT);
        }
        index += length;
    }
}

void HeadlessHost::InjectButton(SurfaceId surface, POINT clientPoint, platform::MouseButton button, MouseAction action)
{
    MouseEvent event;
    // A captured mouse reports to the capturing surface, in its coordinates.
    event.surface = m_capture != kNoSurface ? m_capture : surface;
    // While a surface holds capture, the point moves into its coordinates: (10, 5) on a surface
    // whose client rect starts at (100, 50), captured by one starting at (80, 40), becomes (30,
    // 15). If either surface is missing the point stays as given.
    if (event.surface != surface) {
        const HeadlessSurface* from = Find(surface);
        const HeadlessSurface* to = Find(event.surface);
        if (from != nullptr && to != nullptr) {
            clientPoint = {clientPoint.x + from->clientRect.left - to->clientRect.left,
                           clientPoint.y + from->clientRect.top - to->clientRect.top};
        }
    }
    event.action = action;
    event.button = button;
    event.point = clientPoint;
    event.shift = m_screen.IsKeyDown(VK_SHIFT);
    event.control = m_screen.IsKeyDown(VK_CONTROL);
    // The event goes to this host's queue even when the surface belongs to another host.
    Inject(event);
}

void HeadlessHost::MouseDown(SurfaceId surface, POINT clientPoint, platform::MouseButton button)
{
    InjectButton(surface, clientPoint, button, MouseAction::Down);
}

void HeadlessHost::MouseUp(SurfaceId surface, POINT clientPoint, platform::MouseButton button)
{
    InjectButton(surface, clientPoint, button, MouseAction::Up);
}

void HeadlessHost::MouseMove(SurfaceId surface, POINT clientPoint)
{
    // Moves, like wheel and double-click events, bypass capture and carry no modifier flags.
    MouseEvent event;
    event.surface = surface;
    event.action = MouseAction::Move;
    event.point = clientPoint;
    Inject(event);
}

void HeadlessHost::Click(SurfaceId surface, POINT clientPoint, MouseButton button)
{
    MouseDown(surface, clientPoint, button);
    MouseUp(surface, clientPoint, button);
}

void HeadlessHost::DoubleClick(SurfaceId surface, POINT clientPoint)
{
    // The order is Down, Up, DoubleClick, Up: the second press is the DoubleClick event itself,
    // always with the left button.
    Click(surface, clientPoint);
    MouseEvent event;
    event.surface = surface;
    event.action = MouseAction::DoubleClick;
    event.button = MouseButton::Left;
    event.point = clientPoint;
    Inject(event);
    MouseUp(surface, clientPoint);
}

void HeadlessHost::Wheel(SurfaceId surface, POINT clientPoint, int delta)
{
    MouseEvent event;
    event.surface = surface;
    event.action = MouseAction::Wheel;
    event.point = clientPoint;
    event.wheelDelta = delta;
    Inject(event);
}

// ---- System hotkeys ----

bool HeadlessHost::GrabHotkey(int id, UINT modifiers, UINT virtualKey)
{
    const std::pair<UINT, UINT> combination{modifiers, virtualKey};
    // A grab fails for key code 0, for a combination marked taken by another program, and for one
    // already grabbed by any host, this one included, so each combination has at most one holder.
    if (virtualKey == 0 || m_screen.m_takenByOthers.contains(combination) || m_screen.m_grabs.contains(combination)) {
        return false;
    }
    m_screen.m_grabs[combination] = {this, id};
    return true;
}

void HeadlessHost::SendHotkeyGrabs(std::span<const HotkeyGrab> grabs)
{
    // Answers from an earlier send that were never collected are dropped; the new ones follow the
    // order of grabs.
    m_grabAnswers.clear();
    for (const HotkeyGrab& grab : grabs) {
        m_grabAnswers.push_back(GrabHotkey(grab.id, grab.modifiers, grab.virtualKey));
    }
}

bool HeadlessHost::CanDeliverHotkey(UINT modifiers, UINT virtualKey) const
{
    // Only the screen's undeliverable set decides; the combination need not be grabbed.
    return virtualKey != 0 && !m_screen.m_undeliverable.contains({modifiers, virtualKey});
}

void HeadlessHost::ReleaseHotkey(int id)
{
    // Only the first grab of this host with that id is released; the loop returns at once because
    // the erased iterator cannot be advanced.
    for (auto grab = m_screen.m_grabs.begin(); grab != m_screen.m_grabs.end(); ++grab) {
        if (grab->second.first == this && grab->second.second == id) {
            m_screen.m_grabs.erase(grab);
            return;
        }
    }
}

// ---- Other processes' windows ----

std::optional<ForeignWindow> HeadlessHost::FindForeignWindow(std::string_view title)
{
    // Finds the first surface of another host with exactly this title, in id order; its id becomes
    // the token.
    for (const auto& [id, surface] : m_screen.m_surfaces) {
        if (surface.owner != this && surface.title == title) {
            return ForeignWindow{id};
        }
    }
    return std::nullopt;
}

void HeadlessHost::ActivateForeignWindow(ForeignWindow window)
{
    // The window becomes active and its owner hears that it gained focus; the previously active
    // surface gets no focus-loss event here.
    HeadlessSurface* surface = Find(static_cast<SurfaceId>(window.token));
    if (surface == nullptr) {
        return;
    }
    m_screen.m_active = surface->id;
    surface->owner->Inject(FocusEvent{surface->id, true});
}

bool HeadlessHost::IsForeignWindowMinimized(ForeignWindow window)
{
    const HeadlessSurface* surface = Find(static_cast<SurfaceId>(window.token));
    return surface != nullptr && (surface->state == ShowState::Minimized || surface->state == ShowState::Hidden);
}

void HeadlessHost::PostForeignSystemCommand(ForeignWindow window, WindowManagerRequest request)
{
    HeadlessSurface* surface = Find(static_cast<SurfaceId>(window.token));
    if (surface != nullptr) {
        surface->owner->Inject(SystemCommandEvent{surface->id, request});
    }
}

bool HeadlessHost::ClaimSingleInstance(std::string_view name)
{
    // The first host to claim a name keeps it until destroyed and gets true again on repeat; every
    // other host gets false.
    const auto [claim, inserted] = m_screen.m_instanceClaims.try_emplace(std::string(name), this);
    return inserted || claim->second == this;
}

// ---- The tray ----

void HeadlessHost::SetTrayPresent(bool present)
{
    // The program hears only real changes, and only while its icon is added; the state is stored
    // either way.
    if (present != m_trayPresent && m_trayIcon) {
        Inject(TrayReachabilityEvent{present});
    }
    m_trayPresent = present;
}

bool HeadlessHost::AddTrayIcon(HICON icon, std::string_view tip)
{
    // A second add fails while an icon exists; changes go through ModifyTrayIcon.
    if (m_trayIcon) {
        return false;
    }
    m_trayIcon = true;
    m_trayImage = icon;
    m_trayTip = std::string(tip);
    return true;
}

bool HeadlessHost::ModifyTrayIcon(HICON icon, std::string_view tip)
{
    if (!m_trayIcon) {
        return false;
    }
    m_trayImage = icon;
    m_trayTip = std::string(tip);
    return true;
}

void HeadlessHost::RemoveTrayIcon()
{
    // The tip is kept, so TrayTip still returns the old text after removal.
    m_trayIcon = false;
    m_trayImage = nullptr;
}

}  // namespace platform
