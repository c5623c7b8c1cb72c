// Starts the host program under Wine the way a user or a debugger would, with an exact UTF-16
// command line and the system settings of the case, and returns the program's exit code.
//
//   launcher <program> <dpi> <theme> <start> <command tail as UTF-16 hex, or -> <folder>
//
//   theme: "absent", "dword:N" or "string:TEXT" for the AppsUseLightTheme value
//   start: "desktop" (no console), "prompt" (from a console), "debugger" (no console,
//          under this launcher as debugger)
//   folder: the current directory of the program
//
// Exit codes from 200 up are the launcher's own failures.

#include "../../standin/report.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
constexpr char kEngineMark[] = "VORNA-ENGINE-STARTED";

// The 200 travels through wmain as the exit code, and Run in wine_runner.cpp reports a launcher
// failure for it.
int Fail(const char *what)
{
    ReportLine("launcher_error %s %lu", what, GetLastError());
    return 200;
}

// Turns each group of four hex digits into one UTF-16 unit, so quotes, spaces and unpaired
// surrogates arrive without going through argument splitting. For example, 00610022 becomes the
// letter a and a double quote. HexUnits in wine_runner.cpp writes this form. On false, the tail
// may already hold the units decoded so far.
bool DecodeTail(const std::wstring &hex, std::wstring &tail)
{
    if (hex == L"-")
        return true;
    if (hex.size() % 4 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 4) {
        const std::wstring unit = hex.substr(i, 4);
        wchar_t *end = nullptr;
        const unsigned long value = std::wcstoul(unit.c_str(), &end, 16);
        // wcstoul stops at the first character it cannot use, so 00g1 ends after two characters
        // and is refused.
        if (end != unit.c_str() + 4)
            return false;
        tail.push_back(static_cast<wchar_t>(value));
    }
    return true;
}

bool SetDpi(DWORD dpi)
{
    return RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD,
                           &dpi, sizeof(dpi))
           == ERROR_SUCCESS;
}

// The value stays in the registry after a run, so "absent" has to delete it rather than leave it
// alone. Text of no known form gives false, and wmain then stops before starting the program.
bool SetTheme(const std::wstring &theme)
{
    if (theme == L"absent") {
        const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue);
        // A value that was not there to begin with is already the wanted state.
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    if (theme.rfind(L"dword:", 0) == 0) {
        const DWORD value = std::wcstoul(theme.c_str() + 6, nullptr, 10);
        return RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue, REG_DWORD, &value,
                               sizeof(value))
               == ERROR_SUCCESS;
    }
    if (theme.rfind(L"string:", 0) == 0) {
        const std::wstring text = theme.substr(7);
        // The size is in bytes and includes the terminating null: abc gives (3 + 1) * 2 = 8.
        return RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue, REG_SZ,
                               text.c_str(),
                               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)))
               == ERROR_SUCCESS;
    }
    return false;
}

// Runs the debug loop until the program ends; returns its exit code.
DWORD DebugUntilExit(DWORD processId)
{
    // Has to run on the thread that created the process, because Windows delivers the debug events
    // there. The program stands still from each event until ContinueDebugEvent.
    for (;;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE))
            return 201;
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            // The file handle that comes with this event belongs to the debugger, which has to
            // close it; the same holds for each loaded DLL below.
            if (event.u.CreateProcessInfo.hFile != nullptr)
                CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile != nullptr)
                CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT:
            // A debugged process raises a breakpoint at startup, which is swallowed here. Other
            // exceptions go back to the program, so that its own handlers still get them.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        default:
            break;
        }
        // event.u is a union, so the exit code is read only when the event is this process's exit.
        const bool exited = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT
                            && event.dwProcessId == processId;
        const DWORD exitCode = exited ? event.u.ExitProcess.dwExitCode : 0;
        // Needed for the exit event too: the process does not finish until that event is
        // continued, and wmain waits on its handle afterwards.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (exited)
            return exitCode;
    }
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 7)
        return Fail("usage");
    const std::wstring program = argv[1];
    const DWORD dpi = std::wcstoul(argv[2], nullptr, 10);
    const std::wstring theme = argv[3];
    const std::wstring start = argv[4];
    std::wstring tail;
    if (!DecodeTail(argv[5], tail))
        return Fail("tail");
    const std::wstring folder = argv[6];

    if (!SetDpi(dpi))
        return Fail("dpi");
    if (!SetTheme(theme))
        return Fail("theme");

    // A process can have only one console, so AllocConsole below would fail while an inherited one
    // is still attached.
    FreeConsole();
    DWORD flags = 0;
    if (start == L"prompt") {
        if (!AllocConsole())
            return Fail("console");
        ReportLine("launcher_console_window %p", static_cast<void *>(GetConsoleWindow()));
    } else if (start == L"debugger") {
        flags |= DEBUG_ONLY_THIS_PROCESS;
    } else if (start != L"desktop") {
        return Fail("start");
    }

    // The quotes keep a path with spaces together as the first argument. The tail is appended as
    // it is, without further quoting.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!tail.empty())
        commandLine += L" " + tail;

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, hence data() on a non-const string. The null
    // environment hands the launcher's own on to the program, with the VORNA_STANDIN variables
    // that Run set.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                        nullptr, folder.c_str(), &startup, &process)) {
        return Fail("create_process");
    }

    DWORD exitCode = 0;
    if (start == L"debugger") {
        exitCode = DebugUntilExit(process.dwProcessId);
        WaitForSingleObject(process.hProcess, INFINITE);
    } else {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Read after the program has ended but while this launcher still holds the console.
    if (start == L"prompt")
        ReportLine("launcher_console_shows_engine_output %d", ConsoleShows(kEngineMark) ? 1 : 0);
    ReportLine("launcher_exit_code %lu", exitCode);
    return static_cast<int>(exitCode);
}
