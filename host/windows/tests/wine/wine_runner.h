#pragma once

// Runs the cross-built host program under Wine, on a private virtual X display, through the
// test launcher, and reads back the report that the stand-in engine and plugins wrote.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wine {

// Which folder the program runs from.
enum class Layout
{
    Shipped,       // the program, the engine, the eleven plugin libraries and data
    DwmProbe,      // the same with the recording dwmapi.dll beside the program
    MissingPlugin, // the shipped layout without the sharing plugin library
};

struct Launch
{
    unsigned int dpi = 96;            // LogPixels for the run
    std::string theme = "absent";     // AppsUseLightTheme: "absent", "dword:N", "string:TEXT"
    std::string start = "desktop";    // "desktop", "prompt" or "debugger"
    std::u16string commandTail{};     // after the program name, exactly as on the command line
    std::string standInMode{};        // VORNA_STANDIN_MODE for the stand-in engine
    Layout layout = Layout::Shipped;
};

struct Report
{
    int exitCode = -1;                // the program's, or -1 when it did not end in time
    std::string failure;              // what went wrong around the run, if anything
    std::vector<std::string> lines;

    // The rest of every line that starts with key and a space (or is the key alone).
    std::vector<std::string> All(std::string_view key) const;
    std::optional<std::string> First(std::string_view key) const;
    bool Has(std::string_view key) const { return First(key).has_value(); }
    // Index of the first line starting with the text, or npos.
    size_t IndexOf(std::string_view prefix) const;
};

// Runs the program; the run's files are kept in a folder of its own, named after the run.
Report Run(const Launch &launch, const std::string &name);

// The report and Wine's log of the named run, for the output of a failed test.
std::string RunFiles(const std::string &name);

// Makes the private Wine prefix once; returns a process exit code.
int PreparePrefix();

// Windows form (drive Z:) of a path of this machine.
std::string WindowsPath(const std::string &path);

std::string DistDirectory(Layout layout);

std::string FromHex(std::string_view hex);

} // namespace wine
