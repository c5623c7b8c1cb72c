/*
 * Supplies the Win32 names that host code compiles against, while the behaviour comes from
 * ordinary functions linked in. The calling-convention macros expand to nothing, so a window
 * procedure is a plain function pointer. Integer types have a fixed width where Windows promises
 * 32 bits, because long may be 64 bits wide on another platform. A class registered with a WNDPROC
 * gives windows created under its name their message handler, and messages then travel as the four
 * values HWND, UINT, WPARAM and LPARAM.
 */
#pragma once

// A small stand-in of the Win32 API: the types, constants and calls that the host's window
// and start-up logic use, so that this logic can be tested natively. The calls are implemented
// by fake_win32.cpp, which models just enough of the window manager for these tests.

#include <cstdint>
#include <cwchar>

#define WINAPI
#define CALLBACK
#define APIENTRY

using BOOL = int;
using BYTE = unsigned char;
using WORD = unsigned short;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = int32_t;
using LSTATUS = LONG;
using ATOM = WORD;
using WCHAR = wchar_t;
using LPCWSTR = const wchar_t *;
using LPWSTR = wchar_t *;
using PWSTR = wchar_t *;
using LPCSTR = const char *;
using LPVOID = void *;
using LPCVOID = const void *;
using LPDWORD = DWORD *;

// These types stay incomplete, so a handle can be passed and compared but not dereferenced through
// its own type. Separate tags make the compiler reject, say, an HMENU where an HWND is wanted.
struct HWND__;
struct HINSTANCE__;
struct HMONITOR__;
struct HICON__;
struct HBRUSH__;
struct HMENU__;
struct HKEY__;
using HWND = HWND__ *;
using HINSTANCE = HINSTANCE__ *;
using HMODULE = HINSTANCE;
using HMONITOR = HMONITOR__ *;
using HICON = HICON__ *;
using HCURSOR = HICON;
using HBRUSH = HBRUSH__ *;
using HMENU = HMENU__ *;
using HKEY = HKEY__ *;

using FARPROC = intptr_t(WINAPI *)();
using WNDPROC = LRESULT(CALLBACK *)(HWND, UINT, WPARAM, LPARAM);

struct POINT
{
    LONG x;
    LONG y;
};

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// PostQuitMessage carries its exit code to the loop in wParam of a WM_QUIT message.
struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSW
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

// The creation messages point to this structure through lParam. lpCreateParams returns the last
// argument of CreateWindowExW, which lets a window procedure find the object behind a new window.
struct CREATESTRUCTW
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

#define TRUE 1
#define FALSE 0
#define S_OK 0

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_MORE_DATA 234L
#define ERROR_UNSUPPORTED_TYPE 1630L

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_FONTCHANGE 0x001D
#define WM_GETMINMAXINFO 0x0024
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_DPICHANGED 0x02E0
#define WM_DWMCOLORIZATIONCOLORCHANGED 0x0320
#define WM_APP 0x8000

#define WA_ACTIVE 1

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002

#define WS_OVERLAPPED 0x00000000L
#define WS_CAPTION 0x00C00000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
// The parts combine to 0x00CF0000. WS_VISIBLE is not among them, so a window created with this
// style alone starts hidden.
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1

#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010

#define GWLP_USERDATA (-21)

#define MONITOR_DEFAULTTONEAREST 0x00000002

// Packs a 16-bit resource number into a pointer-typed name. The result is a number and not an
// address, so code that receives a name must recognise small values before reading it as text.
#define MAKEINTRESOURCEW(i) \
    (reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
#define IDC_ARROW MAKEINTRESOURCEW(32512)

// A predefined key is a fixed handle value and points to no memory, so it may be compared but not
// followed.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define RRF_RT_REG_DWORD 0x00000010
#define REG_SZ 1
#define REG_DWORD 4

// The cast turns -1 into 0xFFFFFFFF, so it compares equal to a process id kept as a DWORD.
#define ATTACH_PARENT_PROCESS (static_cast<DWORD>(-1))

#define COINIT_APARTMENTTHREADED 0x2

ATOM RegisterClassW(const WNDCLASSW *windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID parameter);
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
HMODULE GetModuleHandleW(LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMODULE LoadLibraryW(LPCWSTR name);
// The result has a generic signature and must be cast to the function's real type before it is
// called.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
BOOL GetClientRect(HWND window, RECT *rect);
HWND SetParent(HWND child, HWND parent);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
HWND SetFocus(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
void PostQuitMessage(int exitCode);
// Returns zero for WM_QUIT, which is what ends a message loop.
BOOL GetMessageW(MSG *message, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG *message);
LRESULT DispatchMessageW(const MSG *message);
// The size argument works both ways: the caller passes the buffer's capacity in bytes and gets
// back the size of the data.
LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type,
                     void *data, LPDWORD size);
BOOL AttachConsole(DWORD processId);
BOOL IsDebuggerPresent();
