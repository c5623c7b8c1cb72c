/*
 * Connects the host program to its Windows process: it opens a console for output, reads the
 * command line as UTF-8 and finds the program's folder. CollectUtf8Arguments sends each argument
 * through WideToUtf8, while the other two functions work alone. Failures show as empty results or
 * an early return, not as error codes.
 */
#include "utils.h"

#include <vorna/engine.h>

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>

void OpenDebugConsole()
{
    if (!AllocConsole())
        return;

    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio(true);
    VornaEngineResyncOutputStreams();
}

std::vector<std::string> CollectUtf8Arguments()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return {};

    std::vector<std::string> result;
    // Starts at 1 to leave out the program name. An argument that cannot be converted stays in the
    // list as an empty string, so later ones keep their positions.
    for (int i = 1; i < count; ++i)
        result.push_back(WideToUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

std::string WideToUtf8(const wchar_t *utf16)
{
    if (utf16 == nullptr)
        return {};

    // With length -1 the count includes the final NUL, which is taken off: "abc" gives 4 - 1 = 3.
    // A failure gives 0 - 1, caught by the check below.
    const int targetLength = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1,
                                                 nullptr, 0, nullptr, nullptr) - 1;
    if (targetLength <= 0)
        return {};

    const int inputLength = static_cast<int>(std::wcslen(utf16));
    std::string utf8(static_cast<size_t>(targetLength), '\0');
    const int converted = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, inputLength,
                                              utf8.data(), targetLength, nullptr, nullptr);
    if (converted == 0)
        return {};
    return utf8;
}

std::wstring ExecutableDirectory()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0)
            return {};
        // A truncated path fills the buffer and returns its full size, so only a smaller length is
        // complete.
        if (length < size) {
            path.resize(length);
            break;
        }
        // Truncated: try again with a larger buffer (long paths).
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
    const size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return {};
    return path.substr(0, separator);
}
