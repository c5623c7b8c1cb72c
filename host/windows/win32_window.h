#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// A top-level window scaled to the DPI of its monitor that follows DPI changes and the user's
// light or dark app theme, and keeps one child window as its content.
class Win32Window
{
public:
    // Logical pixels at 96 DPI.
    struct Point
    {
        int32_t x = 0;
        int32_t y = 0;
    };
    struct Size
    {
        int32_t width = 0;
        int32_t height = 0;
    };

    Win32Window();
    virtual ~Win32Window();

    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the window, hidden, and runs AfterOpen. Returns whether both succeeded.
    bool OpenAt(const std::wstring &title, const Point &origin, const Size &size);

    // Runs BeforeDispose, destroys the window and, when no window object is left, unregisters
    // the window class.
    void Dispose();

    RECT ClientRect() const;
    void EmbedChild(HWND child);
    void QuitWhenClosed(bool quitWhenClosed);

    // Returns whether the window was visible before.
    bool ShowNormal();

    static void ApplySystemTheme(HWND window);

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    // Creation hook, run at the end of OpenAt; returns whether the window is usable.
    virtual bool AfterOpen();

    // Destruction hook, run at the start of Dispose.
    virtual void BeforeDispose();

private:
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);

    bool m_quitWhenClosed = false;
    HWND m_window = nullptr;
    HWND m_child = nullptr;
};
