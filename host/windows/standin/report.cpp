/*
 * ReportLine appends one formatted line to a report file, HexBytes and Utf8 turn data into text
 * for such lines or for comparison, and ConsoleShows searches the console for a mark. The report
 * file is opened and closed for each line, so no handle is kept between calls.
 */
#include "report.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

void ReportLine(const char *format, ...)
{
    wchar_t path[MAX_PATH * 2];
    // Gives 0 when the variable is unset and the needed size when the buffer is too small; in both
    // cases nothing is reported.
    const DWORD length = GetEnvironmentVariableW(L"VORNA_STANDIN_REPORT", path, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2)
        return;

    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    // This pass only measures; vsnprintf uses up its argument list, hence the copy.
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Room for a newline and a final zero: "dwm_probe_loaded" has 16 characters, so 18 bytes are
    // made, the newline goes to index 16, and 17 bytes are written.
    std::vector<char> line(static_cast<size_t>(size > 0 ? size : 0) + 2);
    std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);
    line[line.size() - 2] = '\n';

    // Append access puts each write at the end of the file, and the sharing flags let other
    // writers keep it open.
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size() - 1), &written, nullptr);
    CloseHandle(file);
}

std::string HexBytes(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0xF]);
    }
    return hex;
}

std::string Utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

bool ConsoleShows(const char *mark)
{
    // CONOUT$ reaches the console even when standard output is redirected; without a console the
    // open fails.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    bool found = false;
    if (GetConsoleScreenBufferInfo(console, &info)) {
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        std::wstring text(cells, L' ');
        DWORD read = 0;
        // Cells come back row after row without line breaks, so a mark wrapped at the right edge
        // is still found.
        if (ReadConsoleOutputCharacterW(console, text.data(), cells, COORD{0, 0}, &read)) {
            text.resize(read);
            found = Utf8(text).find(mark) != std::string::npos;
        }
    }
    CloseHandle(console);
    return found;
}
