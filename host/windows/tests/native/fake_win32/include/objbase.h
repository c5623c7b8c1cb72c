/*
 * Declares the COM start and stop calls as plain functions.
 */
#pragma once

#include <windows.h>

HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
void CoUninitialize();
