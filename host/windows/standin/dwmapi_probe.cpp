// Stands in for the system's dwmapi.dll beside the program under test and records the window
// attributes that the program sets.

#include "report.h"

#include <windows.h>

extern "C" __declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND window,
                                                                      DWORD attribute,
                                                                      LPCVOID value, DWORD size)
{
    const int flag = (value != nullptr && size == sizeof(BOOL))
                         ? *static_cast<const BOOL *>(value)
                         : -1;
    ReportLine("dwm_set_window_attribute %lu size=%lu value=%d window_ok=%d", attribute, size,
               flag, IsWindow(window) ? 1 : 0);
    return S_OK;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        ReportLine("dwm_probe_loaded");
    return TRUE;
}
