#pragma once

#include <string>

// Appends one line to the report file named by the environment variable VORNA_STANDIN_REPORT
// (nothing when it is not set). Every stand-in of one run writes to the same file, in order.
void ReportLine(const char *format, ...) __attribute__((format(gnu_printf, 1, 2)));

// Lowercase hex of the bytes, so that any text survives the line format.
std::string HexBytes(const std::string &bytes);

// UTF-8 form of a UTF-16 text (lossy only for invalid UTF-16, which the stand-ins never report).
std::string Utf8(const std::wstring &text);

// Whether the console of the process shows the mark somewhere on its screen buffer.
bool ConsoleShows(const char *mark);
