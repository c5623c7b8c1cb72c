/*
 * Runs a Windows program under Wine on a fresh X display and turns what it left behind into a
 * Report. Run is the main path: it builds an environment, starts a VirtualDisplay, launches
 * through RunToEnd and reads the report file into lines, which All, First and IndexOf search.
 * Process owns one child and its process group, and both the display and RunToEnd rest on it. The
 * runs share one Wine prefix, whose desktop settings come from PreparePrefix, so that goes first.
 * Run stops the prefix's server before and after the launch, so two runs must not overlap.
 */
#include "wine_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

extern char **environ;

namespace wine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Limits the launcher call alone; starting the display and stopping the Wine server have limits of
// their own.
constexpr auto kRunTimeout = 90s;
constexpr auto kPrefixTimeout = 300s;
constexpr auto kDisplayTimeout = 30s;
// Sizes both the Xvfb screen and the Wine virtual desktop set in PreparePrefix, which have to
// agree. A prefix that is already made keeps the size it was made with.
constexpr char kDesktopSize[] = "3840x2400"; // room for the window at 168 DPI

using Environment = std::map<std::string, std::string>;

// Copies the caller's environment without its display, Wine and VORNA_ settings, so that a
// developer's own setup cannot change a run. DISPLAY stays unset here; Run adds it once the
// virtual display has a name.
Environment BaseEnvironment()
{
    Environment environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = text.substr(0, equals);
        if (key == "DISPLAY" || key.rfind("WINE", 0) == 0 || key.rfind("VORNA_", 0) == 0)
            continue;
        // Only the first equals sign splits the entry: A=b=c gives key A and value b=c.
        environment[key] = text.substr(equals + 1);
    }
    environment["WINEPREFIX"] = VORNA_WINE_PREFIX;
    environment["WINEDEBUG"] = "-all";
    // No Mono or Gecko installer prompts: the program needs neither.
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=";
    return environment;
}

// Owns one child from spawn to reaping. m_pid stays -1 when the start failed, and m_exitCode is
// set once the child has been reaped; after that the pid may belong to another process, so no
// signal is sent to it.
class Process
{
public:
    // Starts the program with the environment; its output goes to the log file (appended).
    Process(const std::vector<std::string> &arguments, const Environment &environment,
            const std::string &log, int closeInChild = -1)
    {
        std::vector<char *> argv;
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> entries;
        for (const auto &[key, value] : environment)
            entries.push_back(key + "=" + value);
        // The pointers are taken only after entries is complete, because a growing vector moves
        // its strings. Both arguments and entries have to outlive the posix_spawn call.
        std::vector<char *> envp;
        for (std::string &entry : entries)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        // Has to follow the opening of descriptor 1, since it copies that one to standard error.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (closeInChild >= 0)
            posix_spawn_file_actions_addclose(&actions, closeInChild);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A group of its own, so that a stuck run can be ended whole.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Zero makes the child's pid the group id as well, which is what kill(-m_pid) relies on.
        posix_spawnattr_setpgroup(&attributes, 0);
        // posix_spawn does not search PATH, so the first argument has to be a path to the program.
        if (posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Process()
    {
        // Reached with a running child when Wait timed out or was not called. The whole group is
        // killed, and waitpid then collects the child so that no zombie remains.
        if (m_pid > 0 && !m_exitCode) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    bool Started() const { return m_pid > 0; }

    // The exit code, or nothing when the process is still running after the timeout.
    std::optional<int> Wait(std::chrono::milliseconds timeout)
    {
        if (m_pid <= 0)
            return std::nullopt;
        // A pidfd becomes readable when the process ends, which lets poll wait with a time limit.
        // The child is not reaped by this; waitpid below does that.
        const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
        if (descriptor >= 0) {
            pollfd waiting{descriptor, POLLIN, 0};
            const int ready = poll(&waiting, 1, static_cast<int>(timeout.count()));
            close(descriptor);
            if (ready <= 0)
                return std::nullopt;
        }
        int status = 0;
        if (waitpid(m_pid, &status, 0) != m_pid)
            return std::nullopt;
        // Follows the shell's convention for a death by signal: SIGKILL, number 9, gives 128 + 9 =
        // 137.
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_exitCode;
    }

    // Only asks the group to end and does not wait; a caller that needs it gone calls Wait next.
    void Terminate()
    {
        if (m_pid > 0 && !m_exitCode)
            kill(-m_pid, SIGTERM);
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

// An Xvfb of its own for one run.
class VirtualDisplay
{
public:
    // Failure shows as an empty Name, not as an exception; Run checks for that.
    explicit VirtualDisplay(const std::string &log)
    {
        // The write end is inherited (no close-on-exec); the server reports through it.
        int ends[2];
        if (pipe(ends) != 0)
            return;
        m_server = std::make_unique<Process>(
            std::vector<std::string>{VORNA_XVFB, "-displayfd", std::to_string(ends[1]), "-screen",
                                     "0", std::string(kDesktopSize) + "x24", "-nolisten", "tcp",
                                     "-noreset"},
            BaseEnvironment(), log, ends[0]);
        // With this copy of the write end closed, read returns 0 as soon as the server dies,
        // instead of the loop waiting for the deadline.
        close(ends[1]);
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        pollfd waiting{ends[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + kDisplayTimeout;
        // The number may arrive in pieces, so reading goes on until the newline. Each poll gets
        // only the time left, which keeps the total within kDisplayTimeout.
        while (number.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
                break;
            char buffer[16];
            const ssize_t count = read(ends[0], buffer, sizeof(buffer));
            if (count <= 0)
                break;
            number.append(buffer, static_cast<size_t>(count));
        }
        close(ends[0]);
        // Without the newline the number may be cut short, and 1 out of 12 would name another
        // display. A full "12\n" gives ":12".
        if (number.find('\n') != std::string::npos)
            m_display = ":" + number.substr(0, number.find('\n'));
    }

    ~VirtualDisplay()
    {
        if (m_server) {
            // Gives the server ten seconds to end by itself; if it is still there, the destructor
            // of Process kills it.
            m_server->Terminate();
            m_server->Wait(10s);
        }
    }

    const std::string &Name() const { return m_display; }

private:
    std::unique_ptr<Process> m_server;
    std::string m_display;
};

// An empty result means that the program did not start or did not end in time. In the second case
// the destructor of process kills its group on return.
std::optional<int> RunToEnd(const std::vector<std::string> &arguments,
                            const Environment &environment, const std::string &log,
                            std::chrono::milliseconds timeout)
{
    Process process(arguments, environment, log);
    if (!process.Started())
        return std::nullopt;
    return process.Wait(timeout);
}

// Ends every Wine process of the prefix and waits for its server to go.
void StopWineServer(const Environment &environment, const std::string &log)
{
    RunToEnd({VORNA_WINESERVER, "-k"}, environment, log, 30s);
    RunToEnd({VORNA_WINESERVER, "-w"}, environment, log, 30s);
}

// Writes what DecodeTail in launcher.cpp reads: "/x" becomes 002f0078. The four digits are fixed
// because the reader cuts the text into groups of four, and "-" stands for an empty tail.
std::string HexUnits(const std::u16string &text)
{
    if (text.empty())
        return "-";
    std::string hex;
    char unit[5];
    for (char16_t value : text) {
        std::snprintf(unit, sizeof(unit), "%04x", static_cast<unsigned>(value));
        hex += unit;
    }
    return hex;
}

// Makes a run name usable as one folder name: "dpi 168/dark" becomes "dpi_168_dark". Names have to
// differ after this step too, because "a b" and "a_b" share a folder and Run empties it.
std::string SafeName(std::string name)
{
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
            c = '_';
    }
    return name;
}

} // namespace

// Values come back in line order, and a line that is the key alone gives an empty string. The
// check for the space keeps a longer key out: "exit" does not match "exit_code 3".
std::vector<std::string> Report::All(std::string_view key) const
{
    std::vector<std::string> values;
    for (const std::string &line : lines) {
        if (line == key)
            values.emplace_back();
        else if (line.size() > key.size() && line.compare(0, key.size(), key) == 0
                 && line[key.size()] == ' ')
            values.push_back(line.substr(key.size() + 1));
    }
    return values;
}

// An empty optional means no such line, while an empty string means the key stood alone; Has
// depends on this difference.
std::optional<std::string> Report::First(std::string_view key) const
{
    const std::vector<std::string> values = All(key);
    if (values.empty())
        return std::nullopt;
    return values.front();
}

// Unlike All, this compares plain text without a word boundary, so "launcher" also finds
// "launcher_exit_code 0".
size_t Report::IndexOf(std::string_view prefix) const
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, prefix.size(), prefix) == 0)
            return i;
    }
    return std::string::npos;
}

// Expects an absolute path, since Wine maps Z: to the root directory: /tmp/a becomes Z:\tmp\a.
std::string WindowsPath(const std::string &path)
{
    std::string windows = "Z:" + path;
    for (char &c : windows) {
        if (c == '/')
            c = '\\';
    }
    return windows;
}

std::string DistDirectory(Layout layout)
{
    switch (layout) {
    case Layout::DwmProbe:
        return std::string(VORNA_WINDOWS_OUT) + "/dist_dwm_probe";
    case Layout::MissingPlugin:
        return std::string(VORNA_WINDOWS_OUT) + "/dist_missing_plugin";
    case Layout::Shipped:
        break;
    }
    return std::string(VORNA_WINDOWS_OUT) + "/dist";
}

// Each pair of digits gives one byte, so 4142 becomes AB. A single digit left at the end is
// ignored, and std::stoi throws on a pair that does not begin with a number.
std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

Report Run(const Launch &launch, const std::string &name)
{
    Report report;
    const fs::path directory = fs::path(VORNA_WINE_RUNS) / SafeName(name);
    // The logs are opened for appending and the report is read back below, so leftovers of an
    // earlier run with this name would mix with the new ones.
    fs::remove_all(directory);
    fs::create_directories(directory / "elsewhere");
    const std::string log = (directory / "wine.log").string();
    const fs::path reportFile = directory / "report.txt";

    // Lives until Run returns, so the X server outlasts the Wine processes that the second
    // StopWineServer ends.
    VirtualDisplay display((directory / "xvfb.log").string());
    if (display.Name().empty()) {
        report.failure = "Xvfb did not start; see " + (directory / "xvfb.log").string();
        return report;
    }

    Environment environment = BaseEnvironment();
    environment["DISPLAY"] = display.Name();
    environment["VORNA_STANDIN_REPORT"] = WindowsPath(reportFile.string());
    if (!launch.standInMode.empty())
        environment["VORNA_STANDIN_MODE"] = launch.standInMode;
    // Added to the overrides from BaseEnvironment, not put in their place; "n" makes Wine load the
    // native dwmapi.dll instead of its built-in one.
    if (launch.layout == Layout::DwmProbe)
        environment["WINEDLLOVERRIDES"] += ";dwmapi=n";

    // Whatever an earlier, interrupted run left of the prefix's processes goes first.
    StopWineServer(environment, log);
    const std::string launcher = std::string(VORNA_WINDOWS_OUT) + "/tools/vorna_test_launcher.exe";
    const std::string program = WindowsPath(DistDirectory(launch.layout) + "/vorna.exe");
    // The arguments follow the order that wmain in launcher.cpp expects. The program and its
    // folder are in Windows form because the launcher hands them to CreateProcessW. The folder is
    // apart from the program's own, so the program cannot find its files through the current
    // directory.
    const std::optional<int> exitCode = RunToEnd(
        {VORNA_WINE, launcher, program, std::to_string(launch.dpi), launch.theme, launch.start,
         HexUnits(launch.commandTail), WindowsPath((directory / "elsewhere").string())},
        environment, log, kRunTimeout);
    // Comes before the report is read, so that processes still running in the prefix are ended
    // first.
    StopWineServer(environment, log);

    if (!exitCode)
        report.failure = "the program did not end in time; see " + log;
    else if (*exitCode >= 200)
        report.failure = "the launcher failed; see " + reportFile.string();
    report.exitCode = exitCode.value_or(-1);

    // A report that was never written simply leaves lines empty; failure and exitCode tell what
    // happened.
    std::ifstream input(reportFile);
    for (std::string line; std::getline(input, line);) {
        // getline cuts only at the newline here, so the carriage return of a Windows line ending
        // has to go separately, or comparisons with the values would fail.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        report.lines.push_back(line);
    }
    return report;
}

// Finds the folder through the same SafeName as Run. Files the run did not get to write are left
// out, so an early failure still gives the logs there are.
std::string RunFiles(const std::string &name)
{
    const fs::path directory = fs::path(VORNA_WINE_RUNS) / SafeName(name);
    std::string text;
    for (const char *file : {"report.txt", "wine.log", "xvfb.log"}) {
        std::ifstream input(directory / file);
        if (!input)
            continue;
        text += "--- " + (directory / file).string() + "\n";
        text.append(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    }
    return text;
}

int PreparePrefix()
{
    const fs::path prefix = VORNA_WINE_PREFIX;
    const fs::path ready = prefix / ".vorna-prefix-ready-1";
    // The marker is written last, so a prefix without it was not finished and is made anew. While
    // it exists, changes to the steps below do not reach the prefix.
    if (fs::exists(ready) && fs::exists(prefix / "system.reg"))
        return 0;

    fs::remove_all(prefix);
    fs::create_directories(prefix.parent_path());
    // Kept beside the prefix, not inside it, so that it does not depend on the folder being
    // removed and made again.
    const std::string log = prefix.string() + ".log";
    fs::remove(log);
    const Environment environment = BaseEnvironment();
    const auto started = std::chrono::steady_clock::now();
    std::optional<int> result =
        RunToEnd({VORNA_WINE, "wineboot", "--init"}, environment, log, kPrefixTimeout);
    // A virtual desktop as large as the display: without a window manager, showing and
    // hiding X top-level windows makes Wine wait for events that never come.
    for (const auto &[key, name, value] :
         {std::tuple{"HKCU\\Software\\Wine\\Explorer", "Desktop", "Default"},
          std::tuple{"HKCU\\Software\\Wine\\Explorer\\Desktops", "Default",
                     kDesktopSize}}) {
        // Both a failed and a timed-out step differ from 0, so the remaining ones are skipped and
        // the first failure is kept. The first entry selects the desktop called Default, the
        // second gives that desktop its size.
        if (result == 0) {
            result = RunToEnd({VORNA_WINE, "reg", "add", key, "/v", name, "/d", value, "/f"},
                              environment, log, 60s);
        }
    }
    // The Wine server saves the registry when it ends, so this wait comes before the check for
    // system.reg and before the marker.
    RunToEnd({VORNA_WINESERVER, "-w"}, environment, log, 60s);
    if (result != 0 || !fs::exists(prefix / "system.reg")) {
        std::fprintf(stderr, "Could not create the Wine prefix %s; see %s\n",
                     prefix.c_str(), log.c_str());
        return 1;
    }
    std::ofstream(ready) << "ready\n";
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - started);
    std::printf("Wine prefix %s made in %llds\n", prefix.c_str(),
                static_cast<long long>(seconds.count()));
    return 0;
}

} // namespace wine
