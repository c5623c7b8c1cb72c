/*
 * Declares the window-attribute setter over the Win32 types of windows.h.
 */
#pragma once

#include <windows.h>

HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size);
