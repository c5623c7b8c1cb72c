#pragma once

// Controls and records of the native stand-ins: the Win32 calls (fake_win32.cpp), the engine
// (fake_engine.cpp), the plugin libraries (fake_plugins.cpp) and the host's platform helpers
// (fake_utils.cpp). Reset() puts all of them back to a fresh process.

#include <windows.h>

#include <vorna/engine.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fake {

struct Window
{
    std::wstring className;
    std::wstring title;
    WNDPROC procedure = nullptr;
    HWND parent = nullptr;
    DWORD style = 0;
    RECT rect{};
    bool visible = false;
    bool alive = true;
    bool destroying = false;
    LONG_PTR userData = 0;
};

struct DefaultProcessed
{
    HWND window;
    UINT message;
};

struct WindowPosCall
{
    HWND window;
    HWND insertAfter;
    int x;
    int y;
    int width;
    int height;
    UINT flags;
};

struct MoveCall
{
    HWND window;
    RECT rect; // left, top, right, bottom
    BOOL repaint;
};

struct DwmCall
{
    HWND window;
    DWORD attribute;
    BOOL value;
    DWORD size;
};

struct RegistryValue
{
    DWORD type;
    std::vector<unsigned char> data;
};

struct Win32
{
    // Set by the test.
    bool user32Loads = true;
    bool hasNonClientDpiScaling = true;
    bool failWindowCreation = false;
    bool attachConsoleSucceeds = false;
    bool debuggerPresent = false;
    std::map<std::wstring, RegistryValue> themeValues; // under the Personalize key of HKCU
    // Run by GetMessageW, one per call, whenever the queue is empty.
    std::deque<std::function<void()>> whenIdle;

    // Recorded.
    std::vector<std::string> calls; // one line per interesting call, in order
    std::map<std::wstring, WNDCLASSW> classes;
    std::wstring registeredIconName; // "#101" for an integer resource
    std::wstring registeredCursorName;
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<DefaultProcessed> defaultProcessed;
    std::vector<HWND> nonClientScaled;
    std::vector<POINT> monitorPoints;
    std::vector<DWORD> monitorFlags;
    std::vector<WindowPosCall> windowPosCalls;
    std::vector<MoveCall> moveCalls;
    std::vector<DwmCall> dwmCalls;
    std::vector<DWORD> attachedProcesses;
    std::deque<MSG> queue;
    std::optional<int> quitCode;
    bool starved = false;
    HWND focus = nullptr;
    int freedLibraries = 0;
};

Win32 &win32();

Window *WindowOf(HWND window);
bool IsAlive(HWND window);
HWND CreateBareWindow(DWORD style); // no class; default processing only
LRESULT Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
HWND TopLevelWindow(); // the only live window without a parent, or null
size_t CountCalls(const std::string &prefix);
size_t FirstCall(const std::string &prefix); // index in calls, or npos

// The frame of a top-level window around its client area.
constexpr LONG kFrameSide = 8;
constexpr LONG kFrameTop = 31;

struct Engine
{
    // Set by the test.
    unsigned int dpi = 96;
    bool makeEngine = true;
    bool makeView = true;
    std::map<UINT, intptr_t> claimed; // messages the engine handles, with their results

    // Recorded.
    int created = 0;
    int destroyed = 0;
    int width = 0;
    int height = 0;
    std::string assetBundlePath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::string entryPointName;
    std::vector<std::string> entryArguments;
    HMONITOR dpiMonitor = nullptr;
    std::vector<UINT> offered;
    int fontReloads = 0;
    int redraws = 0;
    int streamResyncs = 0;
    VornaNextFrameCallback nextFrame = nullptr;
    void *nextFrameData = nullptr;
    HWND view = nullptr;
    std::vector<std::string> registrarRequests;
};

Engine &engine();
void ResetEngine();

// The name a registrar was made for.
std::string RegistrarName(VornaPluginRegistrarRef registrar);

// Reports a frame to the pending next-frame callback, as the engine does after drawing.
void DrawFrame();

struct Utils
{
    std::vector<std::string> arguments;
    std::wstring executableDirectory = L"C:\\Program Files\\Vorna";
    int debugConsolesOpened = 0;
};

Utils &utils();

// (plugin registration entry, registrar name it was given), in order of the calls.
std::vector<std::pair<std::string, std::string>> &pluginRegistrations();

void Reset();

} // namespace fake
