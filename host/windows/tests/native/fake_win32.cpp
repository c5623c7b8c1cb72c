/*
 * Replaces the Win32 functions the host calls with versions that work on one in-memory state,
 * reached through fake::win32(). Windows are plain objects in a list; creating, moving, showing or
 * destroying one sends its window procedure the messages the host depends on, directly and on the
 * same thread. Many calls are also recorded as text, in order, so tests can count and compare
 * them. Destroyed windows stay in the list, marked as not alive, until the state is reset, so a
 * test can still ask about an old handle.
 */
#include "fakes.h"

#include <dwmapi.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>

namespace fake {
namespace {

// These handles are only compared and passed around, never dereferenced, so distinct non-null
// values are enough.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(uintptr_t{0x400000});
const HMODULE kUser32 = reinterpret_cast<HMODULE>(uintptr_t{0x77000000});
const HMONITOR kMonitor = reinterpret_cast<HMONITOR>(uintptr_t{0x10001});
const HICON kIcon = reinterpret_cast<HICON>(uintptr_t{0x20001});
const HCURSOR kCursor = reinterpret_cast<HCURSOR>(uintptr_t{0x20002});
constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A resource name may be a small number in place of a pointer, as MAKEINTRESOURCEW makes it. Such
// a value must not be read as text, so 101 becomes "#101".
std::wstring ResourceName(LPCWSTR name)
{
    const auto value = reinterpret_cast<uintptr_t>(name);
    if (value <= 0xFFFF)
        return L"#" + std::to_wstring(value);
    return name;
}

// A handle is the address of its Window. The list holds owning pointers, so the address stays the
// same when the list grows.
HWND HandleOf(Window *window)
{
    return reinterpret_cast<HWND>(window);
}

void Record(std::string call)
{
    win32().calls.push_back(std::move(call));
}

BOOL WINAPI FakeEnableNonClientDpiScaling(HWND window)
{
    win32().nonClientScaled.push_back(window);
    return TRUE;
}

LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcW(window, message, wparam, lparam);
}

bool IsTopLevel(const Window &window)
{
    return (window.style & WS_CHILD) == 0 && window.parent == nullptr;
}

// Packs the client size as WM_SIZE carries it, with the height in the high word: 800 by 600 gives
// 0x02580320.
void SendSize(HWND handle)
{
    RECT client{};
    GetClientRect(handle, &client);
    Send(handle, WM_SIZE, 0,
         static_cast<LPARAM>((client.bottom & 0xFFFF) << 16 | (client.right & 0xFFFF)));
}

} // namespace

Win32 &win32()
{
    static Win32 state;
    return state;
}

// Searches the list rather than casting the handle back, so null or an unknown handle gives null
// and not a bad pointer. Destroyed windows are still found; IsAlive tells them apart.
Window *WindowOf(HWND window)
{
    for (const auto &candidate : win32().windows) {
        if (HandleOf(candidate.get()) == window)
            return candidate.get();
    }
    return nullptr;
}

bool IsAlive(HWND window)
{
    const Window *state = WindowOf(window);
    return state != nullptr && state->alive;
}

// Makes a window without a class and without any creation messages, for the engine's view.
HWND CreateBareWindow(DWORD style)
{
    auto window = std::make_unique<Window>();
    window->procedure = BareWindowProc;
    window->style = style;
    window->visible = (style & WS_VISIBLE) != 0;
    win32().windows.push_back(std::move(window));
    return HandleOf(win32().windows.back().get());
}

// Calls the procedure directly and returns its result. A destroyed or unknown window gets nothing
// and the sender sees 0.
LRESULT Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    Window *state = WindowOf(window);
    if (state == nullptr || !state->alive)
        return 0;
    return state->procedure(window, message, wparam, lparam);
}

// With several top-level windows alive, the one created last is returned.
HWND TopLevelWindow()
{
    HWND found = nullptr;
    for (const auto &window : win32().windows) {
        if (window->alive && IsTopLevel(*window))
            found = HandleOf(window.get());
    }
    return found;
}

// Matches by prefix, so "ShowWindow" counts every command while "ShowWindow 1" counts only that
// one.
size_t CountCalls(const std::string &prefix)
{
    return std::count_if(win32().calls.begin(), win32().calls.end(),
                         [&](const std::string &call) { return call.rfind(prefix, 0) == 0; });
}

size_t FirstCall(const std::string &prefix)
{
    const auto &calls = win32().calls;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].rfind(prefix, 0) == 0)
            return i;
    }
    // This is the largest size_t, so in a comparison a call that was never made sorts after every
    // recorded one.
    return std::string::npos;
}

} // namespace fake

using fake::win32;

ATOM RegisterClassW(const WNDCLASSW *windowClass)
{
    fake::Record("RegisterClassW");
    const std::wstring name = windowClass->lpszClassName;
    // As on Windows, a name can be registered only once until it is unregistered.
    if (win32().classes.count(name) != 0)
        return 0;
    WNDCLASSW copy = *windowClass;
    win32().classes[name] = copy;
    // The copied structure still points to the caller's text, so it is redirected to the stored
    // name.
    win32().classes[name].lpszClassName = win32().classes.find(name)->first.c_str();
    return static_cast<ATOM>(0xC000 + win32().classes.size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    const std::wstring name = className;
    if (win32().classes.count(name) == 0) {
        fake::Record("UnregisterClassW unknown");
        return FALSE;
    }
    // Only living windows hold the class back, so unregistering works once the last one has been
    // destroyed.
    for (const auto &window : win32().windows) {
        if (window->alive && window->className == name) {
            fake::Record("UnregisterClassW refused"); // the class still has windows
            return FALSE;
        }
    }
    win32().classes.erase(name);
    fake::Record("UnregisterClassW ok");
    return TRUE;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID parameter)
{
    fake::Record("CreateWindowExW");
    const auto found = win32().classes.find(className);
    // An unregistered class fails just like the failure a test asks for; either way no window is
    // added.
    if (found == win32().classes.end() || win32().failWindowCreation)
        return nullptr;

    auto owned = std::make_unique<fake::Window>();
    fake::Window *window = owned.get();
    window->className = className;
    window->title = title;
    window->procedure = found->second.lpfnWndProc;
    window->parent = parent;
    window->style = style;
    // Position and size become edges: 1280 by 720 at (10, 10) is stored as (10, 10)-(1290, 730).
    window->rect = RECT{x, y, x + width, y + height};
    window->visible = (style & WS_VISIBLE) != 0;
    // Has to be in the list before the first message, because Send looks the window up there.
    win32().windows.push_back(std::move(owned));
    const HWND handle = fake::HandleOf(window);

    // As on Windows, the first message comes before WM_NCCREATE.
    fake::Send(handle, WM_GETMINMAXINFO);
    CREATESTRUCTW create{parameter, instance, menu, parent, height, width, y, x,
                         static_cast<LONG>(style), title, className, 0};
    // A window that refuses WM_NCCREATE is dropped without WM_DESTROY, whereas one that answers
    // WM_CREATE with -1 goes through DestroyWindow and receives the closing messages.
    if (!fake::Send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        window->alive = false;
        return nullptr;
    }
    if (fake::Send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    return handle;
}

BOOL DestroyWindow(HWND handle)
{
    fake::Window *window = fake::WindowOf(handle);
    // The destroying flag stops a second pass when a handler calls DestroyWindow again for the
    // same window while it is being torn down.
    if (window == nullptr || !window->alive || window->destroying)
        return FALSE;
    fake::Record("DestroyWindow");
    window->destroying = true;
    window->visible = false;
    // The window stays alive while its messages go out, since Send would skip it otherwise. The
    // parent hears WM_DESTROY before its children are destroyed, and WM_NCDESTROY after them.
    fake::Send(handle, WM_DESTROY);
    for (const auto &child : win32().windows) {
        if (child->alive && child->parent == handle)
            DestroyWindow(fake::HandleOf(child.get()));
    }
    fake::Send(handle, WM_NCDESTROY);
    window->alive = false;
    if (win32().focus == handle)
        win32().focus = nullptr;
    return TRUE;
}

// Does only what the host relies on: WM_NCCREATE must return TRUE or creation fails, and WM_CLOSE
// destroys the window. Every message is noted, so a test can see which ones the host passed on.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM)
{
    win32().defaultProcessed.push_back({window, message});
    if (message == WM_NCCREATE)
        return TRUE;
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value)
{
    fake::Window *window = fake::WindowOf(handle);
    if (window == nullptr || index != GWLP_USERDATA)
        return 0;
    // Returns the previous value, as the real function does.
    return std::exchange(window->userData, value);
}

LONG_PTR GetWindowLongPtrW(HWND handle, int index)
{
    const fake::Window *window = fake::WindowOf(handle);
    return window != nullptr && index == GWLP_USERDATA ? window->userData : 0;
}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    return name == nullptr ? fake::kModule : nullptr;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    // The icon must come from the program's own module, while the cursor below must be a system
    // one, loaded with a null instance. Anything else yields null.
    if (instance != fake::kModule)
        return nullptr;
    win32().registeredIconName = fake::ResourceName(name);
    return fake::kIcon;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (instance != nullptr)
        return nullptr;
    win32().registeredCursorName = fake::ResourceName(name);
    return fake::kCursor;
}

// There is a single monitor; the point and flags are kept so that tests can check what was asked
// for.
HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    win32().monitorPoints.push_back(point);
    win32().monitorFlags.push_back(flags);
    return fake::kMonitor;
}

HMODULE LoadLibraryW(LPCWSTR name)
{
    fake::Record("LoadLibraryW");
    // Tests can switch the library off to exercise a host that has to do without it.
    if (!win32().user32Loads || std::wstring(name) != L"User32.dll")
        return nullptr;
    return fake::kUser32;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    // A missing function is reported by null, as on a system that does not offer it.
    if (module != fake::kUser32 || std::strcmp(name, "EnableNonClientDpiScaling") != 0
        || !win32().hasNonClientDpiScaling) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(
        &fake::FakeEnableNonClientDpiScaling));
}

BOOL FreeLibrary(HMODULE module)
{
    if (module != fake::kUser32)
        return FALSE;
    // Counted so that a test can set it against the loads.
    ++win32().freedLibraries;
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT *rect)
{
    const fake::Window *window = fake::WindowOf(handle);
    if (window == nullptr || !window->alive) {
        *rect = RECT{};
        return FALSE;
    }
    const LONG width = window->rect.right - window->rect.left;
    const LONG height = window->rect.bottom - window->rect.top;
    // Only top-level windows have a frame: one side width left, right and below, and the title
    // height above. The result never goes below 0, however small the window is.
    if (fake::IsTopLevel(*window)) {
        *rect = RECT{0, 0, std::max<LONG>(0, width - 2 * fake::kFrameSide),
                     std::max<LONG>(0, height - fake::kFrameTop - fake::kFrameSide)};
    } else {
        *rect = RECT{0, 0, width, height};
    }
    return TRUE;
}

// Returns the former parent, which is null for a window that had none, and does not touch the
// style. A null or destroyed new parent is refused.
HWND SetParent(HWND child, HWND parent)
{
    fake::Record("SetParent");
    fake::Window *window = fake::WindowOf(child);
    if (window == nullptr || !fake::IsAlive(parent))
        return nullptr;
    return std::exchange(window->parent, parent);
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    fake::Window *window = fake::WindowOf(handle);
    if (window == nullptr || !window->alive)
        return FALSE;
    // Recorded before WM_SIZE is sent, so when that message makes the host move a child, the outer
    // move comes first in the list.
    win32().moveCalls.push_back({handle, RECT{x, y, x + width, y + height}, repaint});
    window->rect = RECT{x, y, x + width, y + height};
    fake::SendSize(handle);
    return TRUE;
}

// Only remembers the handle; no focus messages are sent.
HWND SetFocus(HWND handle)
{
    fake::Record("SetFocus");
    return std::exchange(win32().focus, handle);
}

BOOL ShowWindow(HWND handle, int command)
{
    fake::Record("ShowWindow " + std::to_string(command));
    fake::Window *window = fake::WindowOf(handle);
    if (window == nullptr || !window->alive)
        return FALSE;
    const bool wasVisible = std::exchange(window->visible, command != SW_HIDE);
    // Showing a top-level window normally also activates it, which gives the host its WM_ACTIVATE.
    if (command == SW_SHOWNORMAL && fake::IsTopLevel(*window))
        fake::Send(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    fake::Window *window = fake::WindowOf(handle);
    if (window == nullptr || !window->alive)
        return FALSE;
    // The flags are recorded but not acted on: position and size are applied whatever they say.
    win32().windowPosCalls.push_back({handle, insertAfter, x, y, width, height, flags});
    window->rect = RECT{x, y, x + width, y + height};
    fake::SendSize(handle);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    fake::Record("PostQuitMessage " + std::to_string(exitCode));
    // Goes to the end of the queue, so messages already waiting are handled before the loop ends.
    win32().queue.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0, {}});
}

// An empty queue runs the test's prepared actions one by one until one of them queues a message.
// That lets a test act in the middle of the host's message loop without blocking.
BOOL GetMessageW(MSG *message, HWND, UINT, UINT)
{
    while (win32().queue.empty()) {
        if (win32().whenIdle.empty()) {
            // Nothing would ever arrive: end the loop so that the test can fail on it.
            win32().starved = true;
            *message = MSG{nullptr, WM_QUIT, 0, 0, 0, {}};
            return FALSE;
        }
        // Taken off the list before it runs, so the action may add further ones.
        auto action = std::move(win32().whenIdle.front());
        win32().whenIdle.pop_front();
        action();
    }
    *message = win32().queue.front();
    win32().queue.pop_front();
    // WM_QUIT ends the loop through the FALSE result, and its wParam is the exit code given to
    // PostQuitMessage.
    if (message->message == WM_QUIT) {
        win32().quitCode = static_cast<int>(message->wParam);
        return FALSE;
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG *)
{
    return FALSE;
}

LRESULT DispatchMessageW(const MSG *message)
{
    // A message without a window finds no target in Send and gives 0.
    return fake::Send(message->hwnd, message->message, message->wParam, message->lParam);
}

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type,
                     void *data, LPDWORD size)
{
    fake::Record("RegGetValueW");
    if (key != HKEY_CURRENT_USER || std::wstring(subKey) != fake::kThemeKey)
        return ERROR_FILE_NOT_FOUND;
    const auto found = win32().themeValues.find(value);
    if (found == win32().themeValues.end())
        return ERROR_FILE_NOT_FOUND;
    // A caller that asks for a DWORD gets an error for a value stored with another type, instead
    // of its raw bytes.
    if ((flags & RRF_RT_REG_DWORD) != 0 && found->second.type != REG_DWORD)
        return ERROR_UNSUPPORTED_TYPE;
    if (type != nullptr)
        *type = found->second.type;
    // Nothing is copied into a buffer that is too small: a 4-byte value with room for 2 returns
    // ERROR_MORE_DATA.
    if (*size < found->second.data.size())
        return ERROR_MORE_DATA;
    std::memcpy(data, found->second.data.data(), found->second.data.size());
    *size = static_cast<DWORD>(found->second.data.size());
    return ERROR_SUCCESS;
}

BOOL AttachConsole(DWORD processId)
{
    fake::Record("AttachConsole");
    win32().attachedProcesses.push_back(processId);
    // The test decides the outcome; the process asked for is kept either way.
    return win32().attachConsoleSucceeds ? TRUE : FALSE;
}

BOOL IsDebuggerPresent()
{
    fake::Record("IsDebuggerPresent");
    return win32().debuggerPresent ? TRUE : FALSE;
}

HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size)
{
    // The value is read only if its size is that of a BOOL; any other size is recorded as -1.
    const BOOL flag = size == sizeof(BOOL) ? *static_cast<const BOOL *>(value) : -1;
    win32().dwmCalls.push_back({window, attribute, flag, size});
    return S_OK;
}

HRESULT CoInitializeEx(LPVOID, DWORD flags)
{
    // The flags appear in decimal, so COINIT_APARTMENTTHREADED is listed as "CoInitializeEx 2".
    fake::Record("CoInitializeEx " + std::to_string(flags));
    return S_OK;
}

void CoUninitialize()
{
    // Recorded in the same list as CoInitializeEx, so tests can check that the two are paired and
    // in order.
    fake::Record("CoUninitialize");
}
