/*
 * Runs the host's real entry point in-process against the fakes and checks start-up, the message
 * loop, tear-down and plugin registration. A test first sets the fake state, then queues callbacks
 * that GetMessageW runs when it has no message, since RunProgram blocks until the loop ends. The
 * last callback closes the window, which lets the entry point return. Afterwards the test reads
 * the recorded calls, whose positions prove the order of the steps. The fake state is shared by
 * the whole process, so the fixture resets it before each test.
 */
#include "fakes.h"

#include "host_plugins.h"

#include <vorna/plugins.h>

#include <gtest/gtest.h>

#include <ostream>

// Declared here so that a test can call the program's entry point like any other function.
int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int);

namespace {

int RunProgram()
{
    return wWinMain(nullptr, nullptr, nullptr, 0);
}

// Closes the main window once the message loop waits, as a user would.
void CloseWhenIdle()
{
    // The window is looked up when the callback runs, because it does not exist yet when the
    // callback is queued. The frame is reported before the close, while the window is still there
    // to react to it.
    fake::win32().whenIdle.push_back([] {
        fake::DrawFrame();
        fake::Send(fake::TopLevelWindow(), WM_CLOSE);
    });
}

class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override { fake::Reset(); }
};

// One combination of the two console conditions and the number of debug consoles it should open.
struct ConsoleCase
{
    const char *name;
    bool attachSucceeds;
    bool debugger;
    int consolesOpened;
};

void PrintTo(const ConsoleCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartUpConsoleTest : public StartUpTest, public ::testing::WithParamInterface<ConsoleCase>
{};

// Attaching to the parent's console is tried in each case, and a console of its own is opened when
// that fails and a debugger is present.
TEST_P(StartUpConsoleTest, UsesTheParentConsoleOrOpensOneOnlyUnderADebugger)
{
    fake::win32().attachConsoleSucceeds = GetParam().attachSucceeds;
    fake::win32().debuggerPresent = GetParam().debugger;
    CloseWhenIdle();

    EXPECT_EQ(RunProgram(), 0);
    // Stops the test here if nothing was recorded, since the next line reads the first element.
    ASSERT_EQ(fake::win32().attachedProcesses.size(), 1u);
    EXPECT_EQ(fake::win32().attachedProcesses[0], ATTACH_PARENT_PROCESS);
    EXPECT_EQ(fake::utils().debugConsolesOpened, GetParam().consolesOpened);
    if (GetParam().consolesOpened > 0) {
        // FirstCall gives npos, the largest size_t, for a call that is absent, so a missing
        // OpenDebugConsole fails this comparison too.
        EXPECT_LT(fake::FirstCall("OpenDebugConsole"), fake::FirstCall("CoInitializeEx"));
    }
}

// Covers the four combinations of the two flags. The name generator puts the case name into the
// test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Console, StartUpConsoleTest,
                         ::testing::Values(ConsoleCase{"FromAPrompt", true, false, 0},
                                           ConsoleCase{"FromAPromptUnderADebugger", true, true, 0},
                                           ConsoleCase{"FromTheDesktop", false, false, 0},
                                           ConsoleCase{"UnderADebugger", false, true, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartUpTest, RunsTheWindowUntilItClosesAndReturnsZero)
{
    fake::utils().executableDirectory = L"D:\\Apps\\Vorna";
    // The argument with a space and the empty one show that arguments are neither split nor
    // dropped on their way to the engine.
    fake::utils().arguments = {"a", "b c", ""};
    CloseWhenIdle();

    EXPECT_EQ(RunProgram(), 0);
    // Starved would mean that the loop asked for a message when neither the queue nor whenIdle had
    // anything left.
    EXPECT_FALSE(fake::win32().starved);
    EXPECT_EQ(fake::win32().quitCode, 0);

    // The text is matched as a prefix, and the 2 in it is the value of COINIT_APARTMENTTHREADED.
    EXPECT_EQ(fake::CountCalls("CoInitializeEx 2"), 1u); // apartment-threaded
    EXPECT_LT(fake::FirstCall("CoInitializeEx"), fake::FirstCall("CreateWindowExW"));
    EXPECT_EQ(fake::engine().assetBundlePath, "D:\\Apps\\Vorna\\data\\vorna_assets");
    EXPECT_EQ(fake::engine().icuDataPath, "D:\\Apps\\Vorna\\data\\icudtl.dat");
    EXPECT_EQ(fake::engine().appLibraryPath, "D:\\Apps\\Vorna\\data\\app.so");
    EXPECT_EQ(fake::engine().entryArguments, (std::vector<std::string>{"a", "b c", ""}));

    // Tear-down: the view goes with the window, COM is closed, then the class.
    EXPECT_EQ(fake::engine().destroyed, 1);
    EXPECT_LT(fake::FirstCall("VornaViewControllerDestroy"), fake::FirstCall("CoUninitialize"));
    EXPECT_LT(fake::FirstCall("CoUninitialize"), fake::FirstCall("UnregisterClassW ok"));
}

TEST_F(StartUpTest, TheWindowRequestIsTitledVornaAtTenTenWith1280By720)
{
    // At 96 DPI the scale is 1, so the requested numbers appear unchanged in the window's
    // rectangle.
    fake::engine().dpi = 96;
    CloseWhenIdle();
    // Put at the front, because CloseWhenIdle has already queued the close and one callback runs
    // per GetMessageW call. Behind the close it would find no window.
    fake::win32().whenIdle.push_front([] {
        const fake::Window *window = fake::WindowOf(fake::TopLevelWindow());
        // A failed assertion leaves just this lambda. The close still runs next, so the loop can
        // end.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->title, L"vorna");
        EXPECT_EQ(window->rect.left, 10);
        EXPECT_EQ(window->rect.top, 10);
        EXPECT_EQ(window->rect.right - window->rect.left, 1280);
        EXPECT_EQ(window->rect.bottom - window->rect.top, 720);
    });
    EXPECT_EQ(RunProgram(), 0);
}

TEST_F(StartUpTest, WithoutAnExecutableFolderThePathsStayRelative)
{
    // With an empty folder the path must begin at "data" with no leading backslash, which would
    // make it start at the root of the drive.
    fake::utils().executableDirectory.clear();
    CloseWhenIdle();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(fake::engine().appLibraryPath, "data\\app.so");
}

// Picks which stage of opening the window breaks.
struct FailureCase
{
    const char *name;
    bool failWindow;
    bool makeView;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartUpFailureTest : public StartUpTest, public ::testing::WithParamInterface<FailureCase>
{};

// No closing callback is queued, because a failed start must return before the loop begins.
TEST_P(StartUpFailureTest, ReturnsOneWithoutRunningTheLoop)
{
    fake::win32().failWindowCreation = GetParam().failWindow;
    fake::engine().makeView = GetParam().makeView;

    EXPECT_EQ(RunProgram(), 1);
    EXPECT_FALSE(fake::win32().starved); // the loop never asked for a message
    EXPECT_EQ(fake::CountCalls("CoUninitialize"), 0u);
    EXPECT_EQ(fake::TopLevelWindow(), nullptr);
    // The window class is removed on the failure path as well, so a failed start leaves no
    // registration behind.
    EXPECT_EQ(fake::CountCalls("UnregisterClassW ok"), 1u);
    // Compares the two counters instead of a fixed number, because the cases fail at different
    // stages. What was created must have been destroyed, however far the start got.
    EXPECT_EQ(fake::engine().destroyed, fake::engine().created);
}

INSTANTIATE_TEST_SUITE_P(Open, StartUpFailureTest,
                         ::testing::Values(FailureCase{"NoWindow", true, true},
                                           FailureCase{"NoView", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartUpTest, RegistersTheTwelvePluginsInOrderEachWithItsOwnRegistrar)
{
    // No engine is running here. The value 1 serves as an opaque, non-null reference to pass
    // along.
    RegisterHostPlugins(reinterpret_cast<VornaEngineRef>(uintptr_t{1}));

    const std::vector<std::string> order = {
        VORNA_PLUGIN_APP_LINKS,      VORNA_PLUGIN_CONNECTIVITY,   VORNA_PLUGIN_FILE_SELECTOR,
        VORNA_PLUGIN_FIREBASE_CORE,  VORNA_PLUGIN_SECURE_STORAGE, VORNA_PLUGIN_LOCAL_TIMEZONE,
        VORNA_PLUGIN_GEOLOCATION,    VORNA_PLUGIN_LOCAL_AUTH,     VORNA_PLUGIN_PERMISSIONS,
        VORNA_PLUGIN_PRINTING,       VORNA_PLUGIN_SHARING,        VORNA_PLUGIN_URL_LAUNCHER,
    };
    // Compares whole lists, so a missing, repeated or reordered request fails.
    EXPECT_EQ(fake::engine().registrarRequests, order);

    // Firebase core is linked in and idle; the eleven libraries each got their own registrar.
    const std::vector<std::pair<std::string, std::string>> libraries = {
        {"VornaAppLinksPluginRegister", VORNA_PLUGIN_APP_LINKS},
        {"VornaConnectivityPluginRegister", VORNA_PLUGIN_CONNECTIVITY},
        {"VornaFileSelectorPluginRegister", VORNA_PLUGIN_FILE_SELECTOR},
        {"VornaSecureStoragePluginRegister", VORNA_PLUGIN_SECURE_STORAGE},
        {"VornaLocalTimezonePluginRegister", VORNA_PLUGIN_LOCAL_TIMEZONE},
        {"VornaGeolocationPluginRegister", VORNA_PLUGIN_GEOLOCATION},
        {"VornaLocalAuthPluginRegister", VORNA_PLUGIN_LOCAL_AUTH},
        {"VornaPermissionsPluginRegister", VORNA_PLUGIN_PERMISSIONS},
        {"VornaPrintingPluginRegister", VORNA_PLUGIN_PRINTING},
        {"VornaSharingPluginRegister", VORNA_PLUGIN_SHARING},
        {"VornaUrlLauncherPluginRegister", VORNA_PLUGIN_URL_LAUNCHER},
    };
    // Each pair ties an entry function to the registrar name it received, so two plugins with
    // swapped registrars would be caught even though both were registered.
    EXPECT_EQ(fake::pluginRegistrations(), libraries);
}

} // namespace
