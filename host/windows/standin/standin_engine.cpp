// Stand-in for the UI engine: implements the engine's C interface with plain Win32 so that the
// host program can run under Wine. Its view is a child window that draws one frame into a
// bitmap, reports the next-frame callback, checks the window it lives in, writes what it saw to
// the report file and then closes the window.
//
// VORNA_STANDIN_MODE selects a failure: "no_engine", "no_view", or "never_draws" (the view
// never reports a frame; the window is closed once the message loop has run).

#include "report.h"

#include <vorna/engine.h>

#include <windows.h>

#include <shellscalingapi.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The report prints this object's address when the registrar is handed out and again when a plugin
// entry receives it, so the two lines can be matched.
struct VornaPluginRegistrar
{
    std::string name;
};

// Holds at most one pending next-frame callback. It owns the registrars, so pointers handed out by
// VornaEngineGetRegistrarForPlugin end with the engine.
struct VornaEngine
{
    VornaNextFrameCallback nextFrame = nullptr;
    void *nextFrameData = nullptr;
    std::map<std::string, std::unique_ptr<VornaPluginRegistrar>> registrars;
};

// Window and bitmap are raw handles that no destructor releases, which is why
// VornaViewControllerDestroy has to free both before it deletes the controller.
struct VornaView
{
    HWND window = nullptr;
    HBITMAP frame = nullptr;
    int width = 0;
    int height = 0;
};

// Either pointer may be null: mode "no_engine" leaves both empty, "no_view" only the view. The
// getters pass that null on to the host as the sign of failure.
struct VornaViewController
{
    std::unique_ptr<VornaEngine> engine;
    std::unique_ptr<VornaView> view;
    bool neverDraws = false;
};

namespace {

constexpr wchar_t kViewClass[] = L"VornaStandInView";
// These three are posted to the view's own window and handled in ViewProc, so each step runs from
// the message loop and not inside the call that asked for it.
constexpr UINT kFrameDrawn = WM_APP + 1;
constexpr UINT kRunChecks = WM_APP + 2;
constexpr UINT kCheckStillHidden = WM_APP + 3;

// A message the stand-in claims for itself, to show that the host returns its result.
constexpr UINT kProbeMessage = WM_APP + 0x57;
constexpr intptr_t kProbeResult = 0x5eed;

constexpr char kStdHandleMark[] = "VORNA-ENGINE-STARTED";
constexpr char kStdoutMark[] = "VORNA-STDOUT-MARK";
constexpr char kStderrMark[] = "VORNA-STDERR-MARK";

HINSTANCE g_module = nullptr;

// With too small a buffer GetEnvironmentVariableA returns the size it needs instead of the length
// copied, so only a length from 1 to 63 is a usable value. An unset or longer variable gives an
// empty mode, which means a normal run.
std::string Mode()
{
    char value[64] = {};
    const DWORD length = GetEnvironmentVariableA("VORNA_STANDIN_MODE", value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value, length) : std::string();
}

void ReportRect(const char *key, const RECT &rect)
{
    ReportLine("%s %ld %ld %ld %ld", key, rect.left, rect.top, rect.right, rect.bottom);
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// The view's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child)
{
    RECT rect = WindowRect(child);
    // Passing 2 points converts both corners of the rectangle at once. With the parent's client
    // origin at screen (108, 131), a child at (108, 131)-(908, 731) becomes (0, 0)-(800, 600).
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

// Null means that the message is not worth a line: VornaViewControllerHandleTopLevelMessage then
// leaves it out, which keeps the many other window messages from filling the report.
const char *MessageName(UINT message)
{
    switch (message) {
    case WM_DESTROY: return "WM_DESTROY";
    case WM_SIZE: return "WM_SIZE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_FONTCHANGE: return "WM_FONTCHANGE";
    case WM_DPICHANGED: return "WM_DPICHANGED";
    case kProbeMessage: return "PROBE";
    default: return nullptr;
    }
}

// Looks only in the string table for US English with Unicode text (0409, 04b0). A name that is
// absent or has no text gives an empty string, so its report line still appears, without a value.
std::wstring QueryVersionString(const std::vector<char> &block, const wchar_t *name)
{
    std::wstring path = L"\\StringFileInfo\\040904b0\\";
    path += name;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    // The length counts characters including the terminating null, so "1.0" is returned with
    // length 4 and yields 3 characters.
    return std::wstring(static_cast<const wchar_t *>(value), length - 1);
}

// Reads the resources of the running program, not of this library: a null module name stands for
// the executable of the process. A resource that is not found simply has no line in the report.
void ReportProgramResources()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &unused);
    std::vector<char> block(size);
    if (size > 0 && GetFileVersionInfoW(path, 0, size, block.data())) {
        for (const wchar_t *name : {L"CompanyName", L"FileDescription", L"FileVersion",
                                    L"InternalName", L"LegalCopyright", L"OriginalFilename",
                                    L"ProductName", L"ProductVersion"}) {
            ReportLine("version %s %s", Utf8(name).c_str(),
                       HexBytes(Utf8(QueryVersionString(block, name))).c_str());
        }
    }

    const HMODULE program = GetModuleHandleW(nullptr);
    if (const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(101), RT_GROUP_ICON)) {
        const auto *data = static_cast<const BYTE *>(LockResource(LoadResource(program, group)));
        // An icon group starts with a 6-byte header whose third word, at offset 4, is the number
        // of images. Entries of 14 bytes follow, so the one with index 2 starts at 6 + 14 * 2 =
        // 34.
        const WORD count = *reinterpret_cast<const WORD *>(data + 4);
        std::string entries;
        for (WORD i = 0; i < count; ++i) {
            const BYTE *entry = data + 6 + 14 * i;
            // Width and height are single bytes and cannot hold 256, so the format stores 0 for
            // that size. A 256 pixel image with 32 bits is reported as "256x256x32".
            const int width = entry[0] == 0 ? 256 : entry[0];
            const int height = entry[1] == 0 ? 256 : entry[1];
            const WORD bits = *reinterpret_cast<const WORD *>(entry + 6);
            char text[32];
            std::snprintf(text, sizeof(text), " %dx%dx%u", width, height, bits);
            entries += text;
        }
        ReportLine("icon_group%s", entries.c_str());
    }
    if (const HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const auto *data = static_cast<const char *>(LockResource(LoadResource(program, manifest)));
        // Resource data has no terminating null, so the length has to come from SizeofResource.
        ReportLine("manifest %s",
                   HexBytes(std::string(data, SizeofResource(program, manifest))).c_str());
    }
}

void ReportWindow(HWND top, HWND view)
{
    ReportRect("window_rect", WindowRect(top));
    ReportRect("client_rect", ClientRect(top));
    ReportRect("view_rect", ChildRect(view));
    ReportLine("view_parent_is_window %d", GetParent(view) == top ? 1 : 0);
    // GetFocus sees only the calling thread's windows. That suffices, as this runs in ViewProc on
    // the thread that owns the view.
    ReportLine("focus_in_view %d", GetFocus() == view ? 1 : 0);

    wchar_t text[256] = {};
    GetWindowTextW(top, text, 256);
    // The title may hold spaces or non-ASCII text, hence the hex form.
    ReportLine("title %s", HexBytes(Utf8(text)).c_str());
    GetClassNameW(top, text, 256);
    ReportLine("window_class %s", Utf8(text).c_str());
    ReportLine("class_style 0x%lx", static_cast<unsigned long>(GetClassLongPtrW(top, GCL_STYLE)));
    ReportLine("class_icon %d", GetClassLongPtrW(top, GCLP_HICON) != 0 ? 1 : 0);
    // System cursors are shared, so loading the arrow again gives the same handle and a plain
    // comparison tells whether the class uses it.
    ReportLine("class_cursor_arrow %d",
               reinterpret_cast<HCURSOR>(GetClassLongPtrW(top, GCLP_HCURSOR))
                       == LoadCursorW(nullptr, IDC_ARROW)
                   ? 1
                   : 0);
    ReportLine("class_background %d", GetClassLongPtrW(top, GCLP_HBRBACKGROUND) != 0 ? 1 : 0);
    ReportLine("window_style 0x%lx", static_cast<unsigned long>(GetWindowLongW(top, GWL_STYLE)));
    // Wine reports per-monitor awareness without telling its two versions apart.
    const DPI_AWARENESS awareness =
        GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext());
    ReportLine("dpi_awareness %d", static_cast<int>(awareness));
}

// What the stand-in checks once the window is up; then it closes the window.
void RunChecks(HWND view)
{
    const HWND top = GetAncestor(view, GA_ROOT);
    ReportWindow(top, view);
    ReportProgramResources();

    // The messages below are sent, not posted: each returns only after the host has handled it, so
    // the line reported next already shows its effect.
    SendMessageW(top, WM_FONTCHANGE, 0, 0);
    ReportLine("font_change_sent");

    // The host should hand back the value that VornaViewControllerHandleTopLevelMessage sets for
    // this message, which makes the line read 0x5eed.
    const LRESULT probe = SendMessageW(top, kProbeMessage, 0, 0);
    ReportLine("probe_result 0x%llx", static_cast<unsigned long long>(probe));

    // A move to a monitor at 144 DPI, or 150 percent of 96, with a proposed window of 1500 by 900
    // pixels. The rectangles reported afterwards show whether window and view followed it.
    RECT suggested{100, 50, 1600, 950};
    SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ReportRect("window_rect_after_dpi_change", WindowRect(top));
    ReportRect("client_rect_after_dpi_change", ClientRect(top));
    ReportRect("view_rect_after_dpi_change", ChildRect(view));

    ReportLine("closing");
    // Posted so that this function and the view's message handler have returned before closing can
    // destroy the view.
    PostMessageW(top, WM_CLOSE, 0, 0);
}

// Replaces the view's bitmap with one filled in a single colour. Nothing reaches the screen here;
// WM_PAINT in ViewProc copies the bitmap later.
void DrawFrame(VornaView &view)
{
    const HDC screen = GetDC(nullptr);
    if (view.frame != nullptr)
        DeleteObject(view.frame);
    // The bitmap is made for the screen context, since a fresh memory context is monochrome and
    // would give a monochrome bitmap. The minimum of 1 keeps the request valid while the view has
    // no size.
    view.frame = CreateCompatibleBitmap(screen, view.width > 0 ? view.width : 1,
                                        view.height > 0 ? view.height : 1);
    const HDC memory = CreateCompatibleDC(screen);
    const HGDIOBJ previous = SelectObject(memory, view.frame);
    RECT all{0, 0, view.width, view.height};
    const HBRUSH background = CreateSolidBrush(RGB(0x85, 0x48, 0x47));
    FillRect(memory, &all, background);
    DeleteObject(background);
    // A bitmap can be selected into only one context at a time and cannot be deleted while
    // selected, so it is taken out again for WM_PAINT and for the next DrawFrame.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Null until VornaViewControllerCreate stores the pointer after CreateWindowExW has returned.
    // Messages sent during creation therefore arrive without a controller, and WM_SIZE and
    // WM_PAINT check for it.
    auto *controller =
        reinterpret_cast<VornaViewController *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case kFrameDrawn: {
        const HWND top = GetAncestor(window, GA_ROOT);
        ReportLine("frame_drawn visible=%d", IsWindowVisible(top) ? 1 : 0);
        VornaEngine &engine = *controller->engine;
        const VornaNextFrameCallback callback = engine.nextFrame;
        void *data = engine.nextFrameData;
        // Cleared before the call, so the callback fires once per registration and a new one set
        // from inside it is not wiped out.
        engine.nextFrame = nullptr;
        if (callback != nullptr) {
            callback(data);
            ReportLine("next_frame_callback_done visible=%d", IsWindowVisible(top) ? 1 : 0);
        }
        // The checks wait for another turn of the message loop, after the callback has had its
        // chance to show the window.
        PostMessageW(window, kRunChecks, 0, 0);
        return 0;
    }
    case kRunChecks:
        RunChecks(window);
        return 0;
    // Reached only in mode "never_draws": no callback has run, so the line records whether the
    // host kept its window hidden.
    case kCheckStillHidden: {
        const HWND top = GetAncestor(window, GA_ROOT);
        ReportLine("never_drawn visible=%d", IsWindowVisible(top) ? 1 : 0);
        PostMessageW(top, WM_CLOSE, 0, 0);
        return 0;
    }
    case WM_SETFOCUS:
        ReportLine("view_got_focus");
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC target = BeginPaint(window, &paint);
        if (controller != nullptr && controller->view->frame != nullptr) {
            const HDC memory = CreateCompatibleDC(target);
            const HGDIOBJ previous = SelectObject(memory, controller->view->frame);
            BitBlt(target, 0, 0, controller->view->width, controller->view->height, memory, 0, 0,
                   SRCCOPY);
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SIZE:
        if (controller != nullptr) {
            controller->view->width = LOWORD(lparam);
            controller->view->height = HIWORD(lparam);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void ReportProject(int width, int height, const VornaEngineProject *project)
{
    ReportLine("create_view_controller %d %d", width, height);
    // A null path is reported like an empty one. The exists flag tells whether the path the host
    // built names something on disk.
    for (const auto &[key, path] :
         {std::pair{"asset_bundle", project->assetBundlePath},
          std::pair{"icu_data", project->icuDataPath},
          std::pair{"app_library", project->appLibraryPath}}) {
        const std::string text = path != nullptr ? path : "";
        const DWORD attributes = GetFileAttributesA(text.c_str());
        ReportLine("project_%s %s exists=%d", key, HexBytes(text).c_str(),
                   attributes != INVALID_FILE_ATTRIBUTES ? 1 : 0);
    }
    ReportLine("project_entry_point %s",
               HexBytes(project->entryPointName != nullptr ? project->entryPointName : "").c_str());
    ReportLine("argument_count %d", project->entryArgumentCount);
    for (int i = 0; i < project->entryArgumentCount; ++i)
        ReportLine("argument %d %s", i, HexBytes(project->entryArguments[i]).c_str());

    ReportLine("console_window %p", static_cast<void *>(GetConsoleWindow()));
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    // Writes to the raw standard handle, bypassing the C streams that
    // VornaEngineResyncOutputStreams tests later. The size minus 1 leaves out the terminating
    // null.
    const bool wrote = output != nullptr && output != INVALID_HANDLE_VALUE
                       && WriteFile(output, kStdHandleMark, sizeof(kStdHandleMark) - 1, &written,
                                    nullptr);
    ReportLine("std_handle_write %d", wrote ? 1 : 0);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return TRUE;
}

VornaViewControllerRef VornaViewControllerCreate(int width, int height,
                                                 const VornaEngineProject *project)
{
    // Reported before the mode is looked at, so the project appears in the report for the failure
    // modes too.
    ReportProject(width, height, project);

    auto *controller = new VornaViewController;
    const std::string mode = Mode();
    if (mode == "no_engine") {
        ReportLine("engine_missing");
        return controller;
    }
    controller->engine = std::make_unique<VornaEngine>();
    if (mode == "no_view") {
        ReportLine("view_missing");
        return controller;
    }
    controller->neverDraws = mode == "never_draws";

    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = ViewProc;
    viewClass.hInstance = g_module;
    viewClass.lpszClassName = kViewClass;
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The result is ignored: registering the class again for a second controller fails, but the
    // first registration stays in force.
    RegisterClassW(&viewClass);

    controller->view = std::make_unique<VornaView>();
    controller->view->width = width;
    controller->view->height = height;
    // A child window needs a parent at creation, and the host's window is not known here. As a
    // child of HWND_MESSAGE it stays off screen until the host gives it a real parent.
    controller->view->window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0,
                                               width, height, HWND_MESSAGE, nullptr, g_module,
                                               nullptr);
    SetWindowLongPtrW(controller->view->window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(controller));
    return controller;
}

void VornaViewControllerDestroy(VornaViewControllerRef controller)
{
    if (controller == nullptr)
        return;
    ReportLine("controller_destroyed");
    if (controller->view) {
        // If the host's window went first, Windows has already destroyed this child along with it.
        // The controller is deleted last because DestroyWindow still sends messages to ViewProc,
        // which reads it.
        if (IsWindow(controller->view->window))
            DestroyWindow(controller->view->window);
        if (controller->view->frame != nullptr)
            DeleteObject(controller->view->frame);
    }
    delete controller;
}

VornaEngineRef VornaViewControllerGetEngine(VornaViewControllerRef controller)
{
    return controller->engine.get();
}

VornaViewRef VornaViewControllerGetView(VornaViewControllerRef controller)
{
    return controller->view.get();
}

VornaNativeWindow VornaViewGetNativeWindow(VornaViewRef view)
{
    return view->window;
}

bool VornaViewControllerHandleTopLevelMessage(VornaViewControllerRef, VornaNativeWindow,
                                              uint32_t message, uintptr_t, intptr_t,
                                              intptr_t *result)
{
    if (const char *name = MessageName(message))
        ReportLine("top_message %s", name);
    // Only the probe is claimed, and only then is the result written. For every other message the
    // host gets false and goes on with its own handling.
    if (message == kProbeMessage) {
        *result = kProbeResult;
        return true;
    }
    return false;
}

void VornaEngineReloadSystemFonts(VornaEngineRef)
{
    ReportLine("reload_system_fonts");
}

void VornaEngineSetNextFrameCallback(VornaEngineRef engine, VornaNextFrameCallback callback,
                                     void *userData)
{
    ReportLine("next_frame_callback_set");
    engine->nextFrame = callback;
    engine->nextFrameData = userData;
}

// Needs a controller with a view. The callback is not called from here: a posted message leads to
// it, so the host must have set it before its message loop handles that message.
void VornaViewControllerForceRedraw(VornaViewControllerRef controller)
{
    VornaView &view = *controller->view;
    ReportLine("force_redraw visible=%d",
               IsWindowVisible(GetAncestor(view.window, GA_ROOT)) ? 1 : 0);
    if (controller->neverDraws) {
        PostMessageW(view.window, kCheckStillHidden, 0, 0);
        return;
    }
    // The frame is drawn off screen, as the window is still hidden; the callback follows from
    // the message loop, as an engine reports a finished frame.
    DrawFrame(view);
    PostMessageW(view.window, kFrameDrawn, 0, 0);
}

VornaPluginRegistrarRef VornaEngineGetRegistrarForPlugin(VornaEngineRef engine,
                                                         const char *pluginName)
{
    // The same name gives the same registrar for the life of the engine. The map holds pointers,
    // so an address stays valid as more plugins are added.
    auto &registrar = engine->registrars[pluginName];
    if (!registrar)
        registrar = std::make_unique<VornaPluginRegistrar>(VornaPluginRegistrar{pluginName});
    ReportLine("registrar %s %p", pluginName, static_cast<void *>(registrar.get()));
    return registrar.get();
}

void VornaEngineResyncOutputStreams(void)
{
    ReportLine("resync_output_streams console_window=%d", GetConsoleWindow() != nullptr ? 1 : 0);
    std::fprintf(stdout, "%s\n", kStdoutMark);
    // Without the flush the text could still sit in the stream's buffer when ConsoleShows reads
    // the screen.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", kStderrMark);
    std::fflush(stderr);
    ReportLine("console_shows_stdout %d", ConsoleShows(kStdoutMark) ? 1 : 0);
    ReportLine("console_shows_stderr %d", ConsoleShows(kStderrMark) ? 1 : 0);
}

unsigned int VornaEngineGetDpiForMonitor(VornaNativeMonitor monitor)
{
    UINT dpiX = 96;
    UINT dpiY = 96;
    const auto handle = static_cast<HMONITOR>(monitor);
    // The value is set again on failure so that the answer falls back to 96, the DPI of 100
    // percent scaling.
    if (FAILED(GetDpiForMonitor(handle, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        dpiX = 96;
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    ReportLine("monitor_dpi %u primary=%d", dpiX, handle == primary ? 1 : 0);
    return dpiX;
}
