/*
 * Runs a top-level window whose C++ object is found again through the window's user data. OpenAt
 * registers the shared class, creates the window at its monitor's scale, applies the theme and
 * calls AfterOpen. StaticWindowProc stores the object at WM_NCCREATE and passes later messages to
 * HandleMessage, which keeps the child fitted and focused. Closing ends in Dispose whether the
 * owner or the system starts it, and g_activeWindowCount decides when the class is unregistered.
 */
#include "win32_window.h"

#include "resource.h"

#include <vorna/engine.h>

#include <dwmapi.h>

namespace {

constexpr wchar_t kWindowClassName[] = L"VornaHostWindow";

constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

constexpr double kBaseDpi = 96.0;

// Window objects alive; the class stays registered while there is one.
int g_activeWindowCount = 0;

// Remembers whether the class is registered, so several windows share one registration and a
// window opened after Unregister registers it again.
class WindowClass final
{
public:
    static WindowClass &Instance()
    {
        static WindowClass instance;
        return instance;
    }

    const wchar_t *Name() const { return kWindowClassName; }

    void RegisterIfNeeded(WNDPROC windowProc)
    {
        if (m_registered)
            return;
        const HINSTANCE module = GetModuleHandleW(nullptr);
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = windowProc;
        windowClass.cbClsExtra = 0;
        windowClass.cbWndExtra = 0;
        windowClass.hInstance = module;
        windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = nullptr;
        windowClass.lpszMenuName = nullptr;
        windowClass.lpszClassName = kWindowClassName;
        // A failed registration shows as a failed window creation.
        RegisterClassW(&windowClass);
        m_registered = true;
    }

    void Unregister()
    {
        UnregisterClassW(kWindowClassName, nullptr);
        m_registered = false;
    }

private:
    WindowClass() = default;

    bool m_registered = false;
};

// The cast cuts towards zero: 10 at 120 DPI is 10 * 1.25 = 12.5 and gives 12.
int Scale(int32_t value, double factor)
{
    return static_cast<int>(value * factor);
}

// Looked up at run time because older Windows releases do not export this function, and a direct
// import would keep the program from loading there.
void EnableNonClientDpiScalingIfPresent(HWND window)
{
    const HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (user32 == nullptr)
        return;
    using EnableProc = BOOL(WINAPI *)(HWND);
    const FARPROC symbol = GetProcAddress(user32, "EnableNonClientDpiScaling");
    if (symbol != nullptr)
        reinterpret_cast<EnableProc>(reinterpret_cast<void (*)()>(symbol))(window);
    FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window()
{
    ++g_activeWindowCount;
}

Win32Window::~Win32Window()
{
    // Lowered first, so the last object's Dispose unregisters the class.
    --g_activeWindowCount;
    // The derived part of the object is already gone, so this call reaches the empty BeforeDispose
    // of this class and not an override.
    Dispose();
}

bool Win32Window::OpenAt(const std::wstring &title, const Point &origin, const Size &size)
{
    // Closes a window left from an earlier call. It runs on the first opening too, so
    // BeforeDispose has to cope with nothing having been made yet.
    Dispose();

    WindowClass &windowClass = WindowClass::Instance();
    windowClass.RegisterIfNeeded(StaticWindowProc);

    const POINT target{origin.x, origin.y};
    // The origin is used unscaled to choose the monitor, since the scale is known only afterwards.
    // A point outside every monitor falls to the nearest one.
    const HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const double factor = VornaEngineGetDpiForMonitor(monitor) / kBaseDpi;

    // The last argument carries this object to WM_NCCREATE, so m_window is set before the call
    // returns. WS_VISIBLE is left out, which keeps the window hidden until ShowNormal.
    const HWND window = CreateWindowExW(0, windowClass.Name(), title.c_str(), WS_OVERLAPPEDWINDOW,
                                        Scale(origin.x, factor), Scale(origin.y, factor),
                                        Scale(size.width, factor), Scale(size.height, factor),
                                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr)
        return false;

    ApplySystemTheme(window);
    return AfterOpen();
}

void Win32Window::Dispose()
{
    BeforeDispose();
    if (m_window != nullptr) {
        // DestroyWindow sends WM_DESTROY before it returns, and that handler calls Dispose again.
        // The inner call finds m_window cleared and does not destroy twice, but BeforeDispose runs
        // a second time and must allow that.
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (g_activeWindowCount == 0)
        WindowClass::Instance().Unregister();
}

RECT Win32Window::ClientRect() const
{
    RECT rect{};
    GetClientRect(m_window, &rect);
    return rect;
}

void Win32Window::EmbedChild(HWND child)
{
    m_child = child;
    SetParent(child, m_window);
    const RECT rect = ClientRect();
    MoveWindow(child, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    SetFocus(child);
}

void Win32Window::QuitWhenClosed(bool quitWhenClosed)
{
    m_quitWhenClosed = quitWhenClosed;
}

bool Win32Window::ShowNormal()
{
    return ShowWindow(m_window, SW_SHOWNORMAL) != FALSE;
}

void Win32Window::ApplySystemTheme(HWND window)
{
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    // Only a DWORD is accepted. A missing value or another type fails, and the title bar is left
    // as it is.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS)
        return;
    const BOOL darkMode = lightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &darkMode, sizeof(darkMode));
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // Cleared first so that Dispose does not destroy a window that is already being destroyed.
        m_window = nullptr;
        Dispose();
        if (m_quitWhenClosed)
            PostQuitMessage(0);
        return 0;

    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        // The suggested rectangle is already in pixels of the new DPI. The size change brings a
        // WM_SIZE, which refits the child.
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_SIZE:
        if (m_child != nullptr) {
            const RECT rect = ClientRect();
            MoveWindow(m_child, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, TRUE);
        }
        return 0;

    case WM_ACTIVATE:
        if (m_child != nullptr)
            SetFocus(m_child);
        return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    }

    // The message's own window: after WM_DESTROY the stored handle is already cleared, and
    // WM_NCDESTROY still needs the default processing of that window.
    return DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::AfterOpen()
{
    return true;
}

void Win32Window::BeforeDispose() {}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam)
{
    // The first message that carries the creation parameters. Any message sent earlier finds no
    // stored object below and gets default handling.
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientDpiScalingIfPresent(window);
        self->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }

    auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr)
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}
