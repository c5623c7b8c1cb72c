#include "engine_host_window.h"
#include "engine_project.h"
#include "utils.h"

#include <windows.h>

#include <objbase.h>

#include <memory>

namespace {

EngineProject BuildEngineProject()
{
    // Against the executable's folder, never the current directory.
    const std::wstring directory = ExecutableDirectory();
    EngineProject project =
        EngineProject::FromBaseFolder(directory.empty() ? L"data" : directory + L"\\data");
    project.entryArguments = CollectUtf8Arguments();
    return project;
}

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // From a command prompt: its console. Under a debugger without one: a new console.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        OpenDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const EngineProject project = BuildEngineProject();
    auto window = std::make_unique<EngineHostWindow>(project);
    if (!window->OpenAt(L"vorna", {10, 10}, {1280, 720}))
        return 1;

    window->QuitWhenClosed(true);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    window.reset(); // what is left of the window, then the window class
    return 0;
}
