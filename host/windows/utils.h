#pragma once

#include <string>
#include <vector>

// Gives the process a console of its own and points standard output and standard error at it.
void OpenDebugConsole();

// The program's command-line arguments in UTF-8, without the program name.
std::vector<std::string> CollectUtf8Arguments();

// UTF-8 form of a NUL-terminated UTF-16 string; empty for null input or invalid UTF-16.
std::string WideToUtf8(const wchar_t *utf16);

// Folder of the running executable, without a trailing backslash; empty when unknown.
std::wstring ExecutableDirectory();
