// The host program cross-built for Windows, run under Wine against the stand-in engine and
// plugins. Each suite runs as its own test; runs are serialised on one private Wine prefix.
//
//   vorna_windows_wine_tests --prepare-prefix    makes the prefix (the tests' fixture)

#include "wine_runner.h"

#include <vorna/plugins.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>

namespace {

using wine::FromHex;
using wine::Launch;
using wine::Report;

// Call this only from a running test, because GoogleTest returns a null test info at any other
// time. For a parameterised test the name carries its prefix and case, as in
// "Dpi/WineWindowScale.OpensAtTheMonitorScaleWithTruncation/96".
std::string CurrentTestName()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// A failed run is recorded without ending the test, since GoogleTest's ASSERT macros only work in
// functions that return void. The caller still gets the report, and its own checks then add
// detail. The name must be the one RunFilesPrinter rebuilds, or a failure would print the files of
// another run.
Report RunChecked(const Launch &launch, const std::string &name)
{
    Report report = wine::Run(launch, name);
    EXPECT_EQ(report.failure, "");
    return report;
}

// Reads whitespace-separated decimal numbers and stops at the first word that is not one, so "10
// 10 1290 730" gives four entries. A missing line gives an empty vector, which callers must rule
// out before indexing.
std::vector<long> Numbers(const std::optional<std::string> &text)
{
    std::vector<long> numbers;
    if (!text)
        return numbers;
    std::istringstream stream(*text);
    for (long value; stream >> value;)
        numbers.push_back(value);
    return numbers;
}

// The first word of the value, for lines like "project_app_library <hex> exists=1".
std::string Word(const std::optional<std::string> &text, size_t index = 0)
{
    // A missing line and a line with too few words stay apart: the first gives "(missing)", the
    // second an empty string. The index counts from zero, so index 1 of "<hex> exists=1" is
    // "exists=1".
    if (!text)
        return "(missing)";
    std::istringstream stream(*text);
    std::string word;
    for (size_t i = 0; i <= index; ++i) {
        if (!(stream >> word))
            return "";
    }
    return word;
}

// From C++20 on, u8 literals are arrays of char8_t and do not convert to std::string. The cast
// keeps the bytes and only changes the type they are read through.
std::string Utf8Of(const char8_t *text)
{
    return reinterpret_cast<const char *>(text);
}

// ---------------------------------------------------------------------------------------------

struct ScaleCase
{
    unsigned int dpi;
    std::vector<long> windowRect; // left, top, right, bottom
};

// GoogleTest finds this overload by the type of its argument and uses it when it prints a case.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << c.dpi;
}

class WineWindowScale : public ::testing::TestWithParam<ScaleCase>
{};

// The launch sets the monitor's DPI, and the report then has to agree at three points: the DPI the
// program saw, the outer rectangle of its window and the size passed on for the view.
TEST_P(WineWindowScale, OpensAtTheMonitorScaleWithTruncation)
{
    const ScaleCase &scale = GetParam();
    const Report report = RunChecked({.dpi = scale.dpi}, CurrentTestName());
    EXPECT_EQ(report.exitCode, 0);
    EXPECT_EQ(report.First("monitor_dpi"), std::to_string(scale.dpi) + " primary=1");
    EXPECT_EQ(Numbers(report.First("window_rect")), scale.windowRect);

    // The view is made at the size of the client area, in physical pixels.
    const std::vector<long> client = Numbers(report.First("client_rect"));
    // Indexing below needs all four numbers, so a missing or short line ends the test here. A
    // client rectangle starts at 0,0, which makes entries 2 and 3 its width and height.
    ASSERT_EQ(client.size(), 4u);
    EXPECT_EQ(Numbers(report.First("create_view_controller")),
              (std::vector<long>{client[2], client[3]}));
}

// The origin is 10,10 and the size 1280 by 720 at 96 DPI. At 120 DPI the factor is 1.25, so the
// origin 12.5 is cut to 12 and the size becomes 1600 by 900; at 168 DPI the factor is 1.75 and
// 17.5 becomes 17. Right and bottom are the truncated origin plus the scaled size. Case names may
// hold only letters, digits and underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Dpi, WineWindowScale,
    ::testing::Values(ScaleCase{96, {10, 10, 10 + 1280, 10 + 720}},
                      ScaleCase{120, {12, 12, 12 + 1600, 12 + 900}},
                      ScaleCase{144, {15, 15, 15 + 1920, 15 + 1080}},
                      ScaleCase{168, {17, 17, 17 + 2240, 17 + 1260}}),
    [](const auto &info) { return std::to_string(info.param.dpi); });

// ---------------------------------------------------------------------------------------------

struct ArgumentsCase
{
    const char *name;
    // Kept in UTF-16 so that a case can hold an unpaired surrogate, which has no valid UTF-8 form.
    std::u16string commandTail;
    std::vector<std::string> expected;
};

void PrintTo(const ArgumentsCase &c, std::ostream *os)
{
    *os << c.name;
}

class WineArguments : public ::testing::TestWithParam<ArgumentsCase>
{};

TEST_P(WineArguments, ReachTheEngineAsUtf8WithoutTheProgramName)
{
    const ArgumentsCase &arguments = GetParam();
    const Report report = RunChecked({.commandTail = arguments.commandTail}, CurrentTestName());
    EXPECT_EQ(report.exitCode, 0);

    // Both counts are fatal when wrong: the announced number and the lines really written must
    // match the expected list, or the loop below would index past its end.
    ASSERT_EQ(report.First("argument_count"), std::to_string(arguments.expected.size()));
    const std::vector<std::string> lines = report.All("argument");
    ASSERT_EQ(lines.size(), arguments.expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Word(lines[i], 0), std::to_string(i));
        // Arguments travel as hex, so spaces and non-ASCII bytes cannot break the splitting into
        // words. An argument line that ends after its index gives an empty word here.
        EXPECT_EQ(FromHex(Word(lines[i], 1)), arguments.expected[i]) << "argument " << i;
    }
}

// An argument with an unpaired surrogate arrives as an empty string and is not dropped, so "x",
// the broken one and "y" still count as three. One bad unit empties its whole argument: the text
// around 0xDC00 is lost too, while "ok" after it survives. A proper pair, as in the last case,
// converts to one four-byte character.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, WineArguments,
    ::testing::Values(
        ArgumentsCase{"None", u"", {}},
        ArgumentsCase{"QuotedWithSpaceAndEmpty", u"a \"b c\" \"\"", {"a", "b c", ""}},
        ArgumentsCase{"Devanagari", u"\u0928\u0947\u092a\u093e\u0932 --lang=ne",
                      {Utf8Of(u8"\u0928\u0947\u092a\u093e\u0932"), "--lang=ne"}},
        ArgumentsCase{"UnpairedHighSurrogate", std::u16string(u"x ") + char16_t(0xD800) + u" y",
                      {"x", "", "y"}},
        ArgumentsCase{"UnpairedLowSurrogateInsideText",
                      std::u16string(u"ab") + char16_t(0xDC00) + u"cd ok", {"", "ok"}},
        ArgumentsCase{"PairedSurrogatesStayWhole", u"\U0001F525", {Utf8Of(u8"\U0001F525")}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct ExitCase
{
    const char *name;
    std::string standInMode;
    int exitCode;
};

void PrintTo(const ExitCase &c, std::ostream *os)
{
    *os << c.name;
}

class WineExitCode : public ::testing::TestWithParam<ExitCase>
{};

TEST_P(WineExitCode, ReportsWhetherTheWindowAndEngineCouldBeMade)
{
    const ExitCase &exit = GetParam();
    const Report report = RunChecked({.standInMode = exit.standInMode}, CurrentTestName());
    EXPECT_EQ(report.exitCode, exit.exitCode);
    // Expected in failing runs as well: the controller is destroyed exactly once whether or not
    // its view or engine could be made.
    EXPECT_EQ(report.All("controller_destroyed").size(), 1u);

    // Exit code 0 stands for a complete start. With code 1 the report must hold no plugin
    // registration, no frame callback and no drawn frame, which shows that start-up stopped before
    // those steps.
    const bool opened = exit.exitCode == 0;
    EXPECT_EQ(report.Has("registrar"), opened);
    EXPECT_EQ(report.Has("next_frame_callback_set"), opened);
    EXPECT_EQ(report.Has("frame_drawn"), opened);
}

INSTANTIATE_TEST_SUITE_P(Engine, WineExitCode,
                         ::testing::Values(ExitCase{"Normal", "", 0},
                                           ExitCase{"NoView", "no_view", 1},
                                           ExitCase{"NoEngine", "no_engine", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

// One ordinary run from the desktop at 96 DPI, read by every test of the suite.
class WineNormalRun : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, when no test is current, so the run has a fixed
    // name in place of CurrentTestName. RunFilesPrinter knows the same name. A failure is kept in
    // the report and checked in SetUp.
    static void SetUpTestSuite()
    {
        s_report = new Report(wine::Run({}, "WineNormalRun"));
    }
    static void TearDownTestSuite()
    {
        delete s_report;
        s_report = nullptr;
    }
    // A fatal failure here makes GoogleTest skip the test body, so a broken shared run fails each
    // test of the suite by its cause and not by odd values read from the report.
    void SetUp() override
    {
        ASSERT_EQ(s_report->failure, "");
        ASSERT_EQ(s_report->exitCode, 0);
    }

    static const Report &report() { return *s_report; }

private:
    // Static because GoogleTest makes a new fixture object for each test. The report is owned by
    // the suite: made in SetUpTestSuite, deleted in TearDownTestSuite and only read in between.
    static Report *s_report;
};

Report *WineNormalRun::s_report = nullptr;

TEST_F(WineNormalRun, ProjectPathsLieInTheProgramFolderNotTheCurrentOne)
{
    // The expected paths start from the folder the program was shipped to, so a path built from
    // the current directory would not match.
    const std::string data =
        wine::WindowsPath(wine::DistDirectory(wine::Layout::Shipped)) + "\\data";
    const std::map<std::string, std::string> expected = {
        {"project_asset_bundle", data + "\\vorna_assets"},
        {"project_icu_data", data + "\\icudtl.dat"},
        {"project_app_library", data + "\\app.so"},
    };
    for (const auto &[key, path] : expected) {
        EXPECT_EQ(FromHex(Word(report().First(key))), path) << key;
        EXPECT_EQ(Word(report().First(key), 1), "exists=1") << key;
    }
    EXPECT_EQ(report().First("project_entry_point"), "");
}

TEST_F(WineNormalRun, RegistersTheTwelvePluginsInOrderBeforeTheFirstFrame)
{
    const std::vector<std::string> order = {
        VORNA_PLUGIN_APP_LINKS,      VORNA_PLUGIN_CONNECTIVITY,   VORNA_PLUGIN_FILE_SELECTOR,
        VORNA_PLUGIN_FIREBASE_CORE,  VORNA_PLUGIN_SECURE_STORAGE, VORNA_PLUGIN_LOCAL_TIMEZONE,
        VORNA_PLUGIN_GEOLOCATION,    VORNA_PLUGIN_LOCAL_AUTH,     VORNA_PLUGIN_PERMISSIONS,
        VORNA_PLUGIN_PRINTING,       VORNA_PLUGIN_SHARING,        VORNA_PLUGIN_URL_LAUNCHER,
    };
    // Two things are gathered from the same lines: the order in which registrars were asked for,
    // and which registrar value each plugin name received. The second is compared with what the
    // plugin libraries report.
    std::vector<std::string> requested;
    std::map<std::string, std::string> registrarOf;
    for (const std::string &line : report().All("registrar")) {
        requested.push_back(Word(line, 0));
        registrarOf[Word(line, 0)] = Word(line, 1);
    }
    EXPECT_EQ(requested, order);

    // Each library got the registrar of its own name; Firebase core is linked in and idle.
    std::vector<std::string> libraries;
    for (const std::string &line : report().All("plugin_registered")) {
        libraries.push_back(Word(line, 0));
        EXPECT_EQ(Word(line, 1), registrarOf[Word(line, 0)]) << line;
    }
    // Index 3 is VORNA_PLUGIN_FIREBASE_CORE, which asks for a registrar but reports no
    // registration. Removing it leaves eleven names, still in order. Changing the order list above
    // means changing this index with it.
    std::vector<std::string> expectedLibraries = order;
    expectedLibraries.erase(expectedLibraries.begin() + 3);
    EXPECT_EQ(libraries, expectedLibraries);

    // The URL launcher is last in the order checked above, so its place before the frame callback
    // covers the other libraries too.
    EXPECT_LT(report().IndexOf("plugin_registered " VORNA_PLUGIN_URL_LAUNCHER),
              report().IndexOf("next_frame_callback_set"));
}

// The three lines follow the window through its first frame: hidden when the redraw is forced,
// still hidden while the frame is drawn, and visible once the callback has run.
TEST_F(WineNormalRun, StaysHiddenUntilTheEngineHasDrawnAFrame)
{
    EXPECT_EQ(report().First("force_redraw"), "visible=0");
    EXPECT_EQ(report().First("frame_drawn"), "visible=0");
    EXPECT_EQ(report().First("next_frame_callback_done"), "visible=1");
}

TEST_F(WineNormalRun, ViewFillsTheClientAreaAndHasTheFocus)
{
    EXPECT_EQ(report().First("view_parent_is_window"), "1");
    EXPECT_EQ(report().First("view_rect"), report().First("client_rect"));
    EXPECT_EQ(report().First("focus_in_view"), "1");
}

// The suggested rectangle is 1500 wide and 900 high and must be taken over unscaled. Scaling it
// again would give other corners.
TEST_F(WineNormalRun, DpiChangeMovesToTheSuggestedRectangleAndResizesTheView)
{
    EXPECT_EQ(Numbers(report().First("window_rect_after_dpi_change")),
              (std::vector<long>{100, 50, 1600, 950}));
    const std::vector<long> client = Numbers(report().First("client_rect_after_dpi_change"));
    ASSERT_EQ(client.size(), 4u);
    // The window frame takes part of the 1500 pixels, so a client width below that shows that the
    // view was sized to the client area and not to the outer rectangle.
    EXPECT_LT(client[2], 1500);
    EXPECT_EQ(report().First("view_rect_after_dpi_change"),
              report().First("client_rect_after_dpi_change"));
}

TEST_F(WineNormalRun, EngineSeesMessagesFirstAndReloadsFontsOnFontChange)
{
    EXPECT_EQ(report().First("probe_result"), "0x5eed");
    const size_t offered = report().IndexOf("top_message WM_FONTCHANGE");
    const size_t reloaded = report().IndexOf("reload_system_fonts");
    // IndexOf gives npos for a line that is not there, and npos + 1 wraps round to 0. Stopping
    // here keeps the next check from comparing with that.
    ASSERT_NE(offered, std::string::npos);
    EXPECT_EQ(reloaded, offered + 1);
    EXPECT_EQ(report().All("reload_system_fonts").size(), 1u);
}

// The release has to be the very next line after WM_DESTROY is offered, so it happens while that
// message is being handled. The single controller_destroyed line shows that the repeated clean-up
// during closing does not release it twice.
TEST_F(WineNormalRun, ClosingReleasesTheViewInsideTheDestructionMessage)
{
    const size_t closing = report().IndexOf("closing");
    const size_t destroy = report().IndexOf("top_message WM_DESTROY");
    const size_t released = report().IndexOf("controller_destroyed");
    ASSERT_NE(closing, std::string::npos);
    EXPECT_LT(closing, destroy);
    EXPECT_EQ(released, destroy + 1);
    EXPECT_EQ(report().All("controller_destroyed").size(), 1u);
}

TEST_F(WineNormalRun, WindowClassAndTitleAreTheProgramOwn)
{
    EXPECT_EQ(FromHex(Word(report().First("title"))), "vorna");
    EXPECT_EQ(report().First("window_class"), "VornaHostWindow");
    EXPECT_EQ(report().First("class_style"), "0x3"); // CS_VREDRAW | CS_HREDRAW
    EXPECT_EQ(report().First("class_icon"), "1");
    EXPECT_EQ(report().First("class_cursor_arrow"), "1");
    EXPECT_EQ(report().First("class_background"), "0");
    // The style is written as a hexadecimal number. Only the bits of an ordinary overlapped window
    // are compared, because the system and the visible state set further bits of their own.
    const unsigned long style = std::stoul(Word(report().First("window_style")), nullptr, 16);
    constexpr unsigned long kOverlappedWindow = 0x00CF0000;
    EXPECT_EQ(style & kOverlappedWindow, kOverlappedWindow);
}

TEST_F(WineNormalRun, VersionResourceNamesTheProduct)
{
    const std::map<std::string, std::string> expected = {
        {"CompanyName", "Tolvek"},          {"FileDescription", "vorna"},
        {"FileVersion", "2.0.27+274"},      {"InternalName", "vorna"},
        {"OriginalFilename", "vorna.exe"},  {"ProductName", "vorna"},
        {"ProductVersion", "2.0.27+274"},
    };
    std::map<std::string, std::string> found;
    for (const std::string &line : report().All("version"))
        found[Word(line, 0)] = FromHex(Word(line, 1));
    // A string that was not reported is created empty by the index operator, so it fails its
    // comparison and its name is printed.
    for (const auto &[name, value] : expected)
        EXPECT_EQ(found[name], value) << name;
    EXPECT_NE(found["LegalCopyright"].find("Tolvek"), std::string::npos);
}

TEST_F(WineNormalRun, IconGroupHasEightSizesAt32Bits)
{
    EXPECT_EQ(report().First("icon_group"),
              "16x16x32 24x24x32 32x32x32 48x48x32 64x64x32 96x96x32 128x128x32 256x256x32");
}

TEST_F(WineNormalRun, ManifestAsksForInvokerRightsPerMonitorDpiAndWindows7To11)
{
    // The manifest is searched as text for exact fragments, so a change of quoting or spacing
    // inside one of them fails the test even if the meaning stays the same.
    const std::string manifest = FromHex(Word(report().First("manifest")));
    for (const char *needed :
         {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2<",
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(manifest.find(needed), std::string::npos) << needed;
    }
    // The system applied it: the process is per-monitor DPI aware.
    EXPECT_EQ(report().First("dpi_awareness"), "2");
}

// ---------------------------------------------------------------------------------------------

TEST(WineFirstFrame, WithoutAFrameTheWindowIsNeverShown)
{
    const Report report = RunChecked({.standInMode = "never_draws"}, CurrentTestName());
    EXPECT_EQ(report.exitCode, 0);
    EXPECT_EQ(report.First("never_drawn"), "visible=0");
    EXPECT_FALSE(report.Has("next_frame_callback_done"));
}

TEST(WineLoader, AMissingPluginLibraryStopsTheProgramBeforeItStarts)
{
    const Report report =
        RunChecked({.layout = wine::Layout::MissingPlugin}, CurrentTestName());
    // The status Windows gives a process when a DLL it imports cannot be found. The report writes
    // it in decimal, 3221225781.
    constexpr unsigned long kDllNotFound = 0xC0000135;
    EXPECT_EQ(report.First("launcher_exit_code"), std::to_string(kDllNotFound));
    EXPECT_FALSE(report.Has("monitor_dpi")); // nothing of the program ran
    EXPECT_FALSE(report.Has("create_view_controller"));
}

// ---------------------------------------------------------------------------------------------

struct ThemeCase
{
    const char *name;
    std::string theme;
    // Without a value the test expects no call at all, which differs from a call that sets the
    // light title bar.
    std::optional<std::string> attribute; // the dwm call seen, or none
};

void PrintTo(const ThemeCase &c, std::ostream *os)
{
    *os << c.name;
}

class WineTheme : public ::testing::TestWithParam<ThemeCase>
{};

TEST_P(WineTheme, TitleBarFollowsTheAppTheme)
{
    const ThemeCase &theme = GetParam();
    // This layout puts a probe in the place of dwmapi.dll that reports the calls it gets. The next
    // assertion must stay fatal: without the probe there would be no calls to see, and the cases
    // that expect none would pass for nothing.
    const Report report =
        RunChecked({.theme = theme.theme, .layout = wine::Layout::DwmProbe}, CurrentTestName());
    EXPECT_EQ(report.exitCode, 0);
    ASSERT_TRUE(report.Has("dwm_probe_loaded")); // else the system's dwmapi.dll was used

    const std::vector<std::string> calls = report.All("dwm_set_window_attribute");
    if (!theme.attribute) {
        EXPECT_TRUE(calls.empty());
        return;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], *theme.attribute);
    // The title bar gets its colours before the view exists, as OpenAt applies the theme ahead of
    // AfterOpen.
    EXPECT_LT(report.IndexOf("dwm_set_window_attribute"),
              report.IndexOf("create_view_controller"));
}

// The registry value says whether apps are light, and the attribute whether the title bar is dark,
// so the two are opposite: dword 0 gives value=1 and dword 1 gives value=0. A missing value, or
// one of another type, leads to no call.
INSTANTIATE_TEST_SUITE_P(
    Registry, WineTheme,
    ::testing::Values(ThemeCase{"Dark", "dword:0", "20 size=4 value=1 window_ok=1"},
                      ThemeCase{"Light", "dword:1", "20 size=4 value=0 window_ok=1"},
                      ThemeCase{"Absent", "absent", std::nullopt},
                      ThemeCase{"NotADword", "string:0", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST(WineConsole, FromTheDesktopNoConsoleIsMade)
{
    const Report report = RunChecked({.start = "desktop"}, CurrentTestName());
    EXPECT_EQ(report.exitCode, 0);
    EXPECT_EQ(report.First("console_window"), "0000000000000000");
    EXPECT_FALSE(report.Has("resync_output_streams"));
}

TEST(WineConsole, FromAPromptTheOutputGoesToThatConsole)
{
    const Report report = RunChecked({.start = "prompt"}, CurrentTestName());
    EXPECT_EQ(report.exitCode, 0);
    const std::optional<std::string> prompt = report.First("launcher_console_window");
    ASSERT_TRUE(prompt);
    EXPECT_NE(*prompt, "0000000000000000");
    // The same window handle on both sides shows that the program joined the launcher's console
    // and did not open a second one.
    EXPECT_EQ(report.First("console_window"), prompt);
    // OpenDebugConsole ends by resyncing the engine's streams, so a report without that line shows
    // that a parent's console was used instead.
    EXPECT_FALSE(report.Has("resync_output_streams"));
    EXPECT_EQ(report.First("launcher_console_shows_engine_output"), "1");
}

TEST(WineConsole, UnderADebuggerANewConsoleTakesBothStreams)
{
    const Report report = RunChecked({.start = "debugger"}, CurrentTestName());
    EXPECT_EQ(report.exitCode, 0);
    // The console must already exist when the engine resyncs, since the streams it picks up are
    // the ones just pointed at that console.
    EXPECT_EQ(report.First("resync_output_streams"), "console_window=1");
    EXPECT_EQ(report.First("console_shows_stdout"), "1");
    EXPECT_EQ(report.First("console_shows_stderr"), "1");
    EXPECT_NE(report.First("console_window"), "0000000000000000");
}

// After a failed test, what its run left: the report and Wine's output.
class RunFilesPrinter final : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        if (!info.result()->Failed())
            return;
        const std::string suite = info.test_suite_name();
        // Must give the same name as the run was started with. The tests of WineNormalRun share
        // one run stored under the suite's name; the others use suite and test name, as
        // CurrentTestName does.
        const std::string name = suite == "WineNormalRun" ? suite : suite + "." + info.name();
        std::printf("%s\n", wine::RunFiles(name).c_str());
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Handled before GoogleTest starts, so no test runs in this mode and the exit code is that of
    // the preparation alone. The option counts only when it is the sole argument.
    if (argc == 2 && std::strcmp(argv[1], "--prepare-prefix") == 0)
        return wine::PreparePrefix();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunFilesPrinter);
    return RUN_ALL_TESTS();
}
