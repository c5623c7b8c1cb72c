/*
 * Drives Win32Window through the fake window manager and checks its class registration, lifetime,
 * scaling, message handling, child layout and title-bar theme. Open creates a RecordingWindow,
 * whose overrides note the messages and hooks that reach it, and tests then send messages straight
 * to the window's handle. Results are read from the fake's records of windows, calls and
 * positions. The fixture resets that shared state before a test and checks after it that the
 * window class is gone, so a test must release its window objects before it ends.
 */
#include "fakes.h"

#include "win32_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Must equal the name that Win32Window registers, because the tests look the class up by it.
constexpr wchar_t kClassName[] = L"VornaHostWindow";
// Position and size are given in 96 DPI units, and OpenAt scales them to the monitor.
constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{1280, 720};

// A window that records what reaches its own message handling and its hooks.
class RecordingWindow final : public Win32Window
{
public:
    // What AfterOpen will answer. It has to be set before OpenAt, which runs the hook.
    bool afterOpenResult = true;
    int afterOpenCalls = 0;
    int beforeDisposeCalls = 0;
    std::vector<UINT> handled;

protected:
    // Records the message before the base class handles it, so the order stays right even if
    // handling one message sends another.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override
    {
        handled.push_back(message);
        return Win32Window::HandleMessage(window, message, wparam, lparam);
    }
    // Returning false makes OpenAt report failure.
    bool AfterOpen() override
    {
        ++afterOpenCalls;
        return afterOpenResult;
    }
    // Counts disposals during the object's life. A call made from the base destructor would no
    // longer reach this override, since the derived part is already gone.
    void BeforeDispose() override { ++beforeDisposeCalls; }
};

class Win32WindowTest : public ::testing::Test
{
protected:
    void SetUp() override { fake::Reset(); }
    void TearDown() override
    {
        // Every test ends with its window objects gone, so the class must be too.
        EXPECT_EQ(fake::win32().classes.count(kClassName), 0u);
    }

    // The caller must keep the result, because destroying the object destroys its window. A failed
    // opening is reported but the object is still returned, so the test goes on.
    static std::unique_ptr<RecordingWindow> Open()
    {
        auto window = std::make_unique<RecordingWindow>();
        EXPECT_TRUE(window->OpenAt(L"vorna", kOrigin, kSize));
        return window;
    }

    // Stores raw bytes with a type of the caller's choice, which lets a test offer a value of the
    // wrong type.
    static void SetTheme(const std::wstring &value, DWORD type, std::vector<unsigned char> data)
    {
        fake::win32().themeValues[value] = fake::RegistryValue{type, std::move(data)};
    }
    // Writes the number as a REG_DWORD, lowest byte first: 1 becomes the bytes 1, 0, 0, 0.
    static void SetLightTheme(DWORD value)
    {
        std::vector<unsigned char> data(4);
        for (int i = 0; i < 4; ++i)
            data[i] = static_cast<unsigned char>(value >> (8 * i));
        SetTheme(L"AppsUseLightTheme", REG_DWORD, data);
    }
};

// Two windows are open together, yet a single registration is expected because they share the
// class.
TEST_F(Win32WindowTest, RegistersTheClassOnceWithTheProgramIconAndArrowCursor)
{
    auto first = Open();
    auto second = Open();

    EXPECT_EQ(fake::CountCalls("RegisterClassW"), 1u);
    ASSERT_EQ(fake::win32().classes.count(kClassName), 1u);
    const WNDCLASSW &windowClass = fake::win32().classes.at(kClassName);
    EXPECT_EQ(windowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(windowClass.cbClsExtra, 0);
    EXPECT_EQ(windowClass.cbWndExtra, 0);
    EXPECT_EQ(windowClass.hInstance, GetModuleHandleW(nullptr));
    EXPECT_NE(windowClass.hIcon, nullptr);
    // The icon and the cursor are named by number, which the fake records as "#" followed by the
    // number.
    EXPECT_EQ(fake::win32().registeredIconName, L"#101");
    EXPECT_EQ(fake::win32().registeredCursorName, L"#32512");
    EXPECT_EQ(windowClass.hbrBackground, nullptr);
    EXPECT_EQ(windowClass.lpszMenuName, nullptr);
}

TEST_F(Win32WindowTest, ClassOutlivesClosedWindowsUntilTheLastObjectGoes)
{
    auto first = Open();
    auto second = Open();
    // TopLevelWindow cannot serve here because two windows are live. The list is in order of
    // creation and a handle is the address of its fake::Window, so the first live entry belongs to
    // the first object.
    HWND firstWindow = nullptr;
    for (const auto &window : fake::win32().windows) {
        if (window->alive && firstWindow == nullptr)
            firstWindow = reinterpret_cast<HWND>(window.get());
    }

    // Closing a window while its object lives keeps the class.
    fake::Send(firstWindow, WM_CLOSE);
    EXPECT_FALSE(fake::IsAlive(firstWindow));
    EXPECT_EQ(fake::CountCalls("UnregisterClassW"), 0u);

    // Its window is already gone, so this removes just the object. The class has to stay for the
    // second one.
    first.reset();
    EXPECT_EQ(fake::CountCalls("UnregisterClassW"), 0u);
    EXPECT_EQ(fake::win32().classes.count(kClassName), 1u);

    // The last object's destructor destroys its window, then unregisters the class.
    second.reset();
    EXPECT_EQ(fake::CountCalls("UnregisterClassW ok"), 1u);
    // Windows refuses to unregister a class that still has windows, so the destruction must come
    // first.
    EXPECT_GT(fake::FirstCall("UnregisterClassW ok"), fake::FirstCall("DestroyWindow"));
}

TEST_F(Win32WindowTest, ReopeningAfterTheClassWentRegistersItAgain)
{
    // The temporary releases its window at once, which takes the object count back to zero and the
    // class with it.
    Open().reset();
    EXPECT_EQ(fake::win32().classes.count(kClassName), 0u);

    auto window = Open();
    EXPECT_EQ(fake::CountCalls("RegisterClassW"), 2u);
    EXPECT_EQ(fake::win32().classes.count(kClassName), 1u);
}

TEST_F(Win32WindowTest, OpeningAgainDisposesTheEarlierWindowFirst)
{
    auto window = Open();
    const HWND earlier = fake::TopLevelWindow();
    // Taken as a baseline, so the later check asks for at least one more disposal and does not
    // depend on how many the first opening made.
    const int disposals = window->beforeDisposeCalls;

    EXPECT_TRUE(window->OpenAt(L"vorna", kOrigin, kSize));
    EXPECT_FALSE(fake::IsAlive(earlier));
    EXPECT_NE(fake::TopLevelWindow(), earlier);
    EXPECT_GT(window->beforeDisposeCalls, disposals);
    // The hook runs once per successful opening: once in Open and once in the second OpenAt.
    EXPECT_EQ(window->afterOpenCalls, 2);
}

// Covers two failures in turn: the system creates no window, so the hook is not reached, or the
// window exists and the hook refuses it.
TEST_F(Win32WindowTest, FailsWhenTheWindowOrTheCreationHookFails)
{
    fake::win32().failWindowCreation = true;
    auto uncreated = std::make_unique<RecordingWindow>();
    EXPECT_FALSE(uncreated->OpenAt(L"vorna", kOrigin, kSize));
    EXPECT_EQ(uncreated->afterOpenCalls, 0);
    // Released before the second half, so that the next object starts without an earlier one
    // alive.
    uncreated.reset();

    fake::win32().failWindowCreation = false;
    auto refused = std::make_unique<RecordingWindow>();
    refused->afterOpenResult = false;
    EXPECT_FALSE(refused->OpenAt(L"vorna", kOrigin, kSize));
    // A refused window is not destroyed by OpenAt. It remains hidden until its object goes, which
    // the end of the test checks.
    const HWND hidden = fake::TopLevelWindow();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(fake::WindowOf(hidden)->visible);
    refused.reset();
    EXPECT_FALSE(fake::IsAlive(hidden));
}

// Creation must leave the window hidden, since showing it is a separate step through ShowNormal.
TEST_F(Win32WindowTest, CreatesHiddenOverlappedWindowWithTheTitle)
{
    auto window = Open();
    const fake::Window *state = fake::WindowOf(fake::TopLevelWindow());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->title, L"vorna");
    EXPECT_EQ(state->style, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    EXPECT_FALSE(state->visible);
    EXPECT_EQ(state->parent, nullptr);
}

// A monitor DPI and the rectangle that kOrigin and kSize should become under it.
struct ScaleCase
{
    unsigned int dpi;
    RECT expected; // left, top, right, bottom of the whole window
};

void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << c.dpi;
}

class Win32WindowScaleTest : public Win32WindowTest,
                             public ::testing::WithParamInterface<ScaleCase>
{};

// The scale is the DPI divided by 96 and fractions are cut off, not rounded. At 72 DPI the origin
// 10 becomes 7.5 and then 7, while the width 1280 becomes exactly 960.
TEST_P(Win32WindowScaleTest, ScalesOriginAndSizeByTheMonitorDpiTruncating)
{
    fake::engine().dpi = GetParam().dpi;
    auto window = Open();

    // The monitor is looked up once, with the unscaled origin, because the scale is not known
    // until the monitor is.
    ASSERT_EQ(fake::win32().monitorPoints.size(), 1u);
    EXPECT_EQ(fake::win32().monitorPoints[0].x, 10);
    EXPECT_EQ(fake::win32().monitorPoints[0].y, 10);
    EXPECT_EQ(fake::win32().monitorFlags[0], static_cast<DWORD>(MONITOR_DEFAULTTONEAREST));
    EXPECT_NE(fake::engine().dpiMonitor, nullptr);

    ASSERT_NE(fake::TopLevelWindow(), nullptr);
    const RECT rect = fake::WindowOf(fake::TopLevelWindow())->rect;
    const RECT expected = GetParam().expected;
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    // Width and height are compared apart from the position, so an error in the origin does not
    // also show up as an error in size.
    EXPECT_EQ(rect.right - rect.left, expected.right - expected.left);
    EXPECT_EQ(rect.bottom - rect.top, expected.bottom - expected.top);
}

// At 120 and 168 DPI the origin is 12.5 and 17.5, which tells truncation from rounding up. At 96
// and 144 it comes out whole.
INSTANTIATE_TEST_SUITE_P(
    Dpi, Win32WindowScaleTest,
    ::testing::Values(ScaleCase{96, {10, 10, 10 + 1280, 10 + 720}},
                      ScaleCase{120, {12, 12, 12 + 1600, 12 + 900}},
                      ScaleCase{144, {15, 15, 15 + 1920, 15 + 1080}},
                      ScaleCase{168, {17, 17, 17 + 2240, 17 + 1260}},
                      ScaleCase{72, {7, 7, 7 + 960, 7 + 540}},
                      // 110 / 96: 11.458…, 1466.66…, 825 exactly.
                      ScaleCase{110, {11, 11, 11 + 1466, 11 + 825}}),
    [](const auto &info) { return std::to_string(info.param.dpi); });

// Describes what the system offers, and how many scaling calls and library releases should follow.
struct NonClientCase
{
    const char *name;
    bool libraryLoads;
    bool functionPresent;
    size_t expectedCalls;
    int expectedFrees;
};

void PrintTo(const NonClientCase &c, std::ostream *os)
{
    *os << c.name;
}

class Win32WindowNonClientTest : public Win32WindowTest,
                                 public ::testing::WithParamInterface<NonClientCase>
{};

// The scaling function is looked up at run time, so opening must succeed on a system without it.
TEST_P(Win32WindowNonClientTest, EnablesNonClientScalingOnlyWhereTheSystemHasIt)
{
    fake::win32().user32Loads = GetParam().libraryLoads;
    fake::win32().hasNonClientDpiScaling = GetParam().functionPresent;
    auto window = Open();

    const HWND top = fake::TopLevelWindow();
    ASSERT_EQ(fake::win32().nonClientScaled.size(), GetParam().expectedCalls);
    if (GetParam().expectedCalls > 0) {
        EXPECT_EQ(fake::win32().nonClientScaled[0], top);
    }
    // A library that loaded is released even if the function was not found in it. One that failed
    // to load must not be released.
    EXPECT_EQ(fake::win32().freedLibraries, GetParam().expectedFrees);
}

INSTANTIATE_TEST_SUITE_P(
    System, Win32WindowNonClientTest,
    ::testing::Values(NonClientCase{"Present", true, true, 1, 1},
                      NonClientCase{"FunctionMissing", true, false, 0, 1},
                      NonClientCase{"LibraryMissing", false, false, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Windows sends WM_GETMINMAXINFO before WM_NCCREATE, when no object is tied to the handle yet. The
// window procedure must pass such a message on without using an object.
TEST_F(Win32WindowTest, MessagesBeforeNonClientCreationGetTheDefaultProcessing)
{
    auto window = Open();
    const HWND top = fake::TopLevelWindow();

    bool defaultMinMax = false;
    for (const fake::DefaultProcessed &processed : fake::win32().defaultProcessed)
        defaultMinMax = defaultMinMax || (processed.window == top
                                          && processed.message == WM_GETMINMAXINFO);
    EXPECT_TRUE(defaultMinMax);
    ASSERT_FALSE(window->handled.empty());
    EXPECT_NE(window->handled.front(), static_cast<UINT>(WM_GETMINMAXINFO));
    // WM_NCCREATE does not reach HandleMessage either, so the first message recorded is WM_CREATE.
    EXPECT_EQ(window->handled.front(), static_cast<UINT>(WM_CREATE));
}

TEST_F(Win32WindowTest, UnhandledMessagesGoToTheDefaultProcessingOfTheirWindow)
{
    auto window = Open();
    const HWND top = fake::TopLevelWindow();
    // Drops what creation left behind, so the one entry expected next can come from the probe
    // message alone.
    fake::win32().defaultProcessed.clear();

    fake::Send(top, WM_APP + 1);
    ASSERT_EQ(fake::win32().defaultProcessed.size(), 1u);
    EXPECT_EQ(fake::win32().defaultProcessed[0].window, top);

    // The window's own handle also after its destruction message cleared the stored one.
    window->Dispose();
    // WM_NCDESTROY is the last message a window gets. Default processing must receive the handle
    // from the message itself, as the object's own copy may already be empty.
    bool defaultNcDestroy = false;
    for (const fake::DefaultProcessed &processed : fake::win32().defaultProcessed)
        defaultNcDestroy = defaultNcDestroy || (processed.window == top
                                                && processed.message == WM_NCDESTROY);
    EXPECT_TRUE(defaultNcDestroy);
}

TEST_F(Win32WindowTest, DestructionPostsQuitOnlyWhenAsked)
{
    // The order matters because recorded calls add up over both rounds: false expects a count of
    // 0, then true expects 1.
    for (const bool quit : {false, true}) {
        // SetUp runs once for the whole test, so the queue has to be emptied by hand between
        // rounds.
        fake::win32().queue.clear();
        auto window = Open();
        window->QuitWhenClosed(quit);
        // The object from the previous round is gone by now, which leaves a single top-level
        // window to find.
        fake::Send(fake::TopLevelWindow(), WM_CLOSE);
        EXPECT_EQ(fake::CountCalls("PostQuitMessage"), quit ? 1u : 0u) << quit;
        EXPECT_EQ(fake::win32().queue.size(), quit ? 1u : 0u) << quit;
        if (quit) {
            EXPECT_EQ(fake::win32().queue.front().message, static_cast<UINT>(WM_QUIT));
            // WM_QUIT carries the exit code in wParam, so this is an exit code of zero.
            EXPECT_EQ(fake::win32().queue.front().wParam, 0u);
        }
    }
}

TEST_F(Win32WindowTest, DpiChangeMovesTheWindowToTheSuggestedRectangle)
{
    auto window = Open();
    const HWND top = fake::TopLevelWindow();
    RECT suggested{100, 50, 1600, 950};
    // Both halves of wParam hold the new DPI, 0x90 or 144, and lParam points to the suggested
    // rectangle.
    EXPECT_EQ(fake::Send(top, WM_DPICHANGED, 0x00900090, reinterpret_cast<LPARAM>(&suggested)),
              0);

    ASSERT_EQ(fake::win32().windowPosCalls.size(), 1u);
    const fake::WindowPosCall &call = fake::win32().windowPosCalls[0];
    EXPECT_EQ(call.window, top);
    EXPECT_EQ(call.insertAfter, nullptr);
    EXPECT_EQ(call.x, 100);
    EXPECT_EQ(call.y, 50);
    // SetWindowPos takes a size where the message gives edges: 1600 - 100 = 1500 wide and 950 - 50
    // = 900 high.
    EXPECT_EQ(call.width, 1500);
    EXPECT_EQ(call.height, 900);
    // SWP_NOZORDER makes the null insertAfter irrelevant, and SWP_NOACTIVATE keeps a DPI change
    // from taking the activation.
    EXPECT_EQ(call.flags, static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE));
}

TEST_F(Win32WindowTest, ContentFillsTheClientAreaAndTakesTheFocus)
{
    auto window = Open();
    const HWND top = fake::TopLevelWindow();
    // Made after the top-level handle was read, because until it is embedded this window has no
    // parent either and TopLevelWindow would not find a single match.
    const HWND child = fake::CreateBareWindow(WS_CHILD);

    window->EmbedChild(child);
    EXPECT_EQ(fake::WindowOf(child)->parent, top);
    EXPECT_EQ(fake::win32().focus, child);
    RECT client{};
    GetClientRect(top, &client);
    RECT content = fake::WindowOf(child)->rect;
    // The child's rectangle is relative to its parent's client area, so filling it means starting
    // at 0 and ending at the client's right and bottom edges.
    EXPECT_EQ(content.left, 0);
    EXPECT_EQ(content.right, client.right);
    EXPECT_EQ(content.bottom, client.bottom);
    EXPECT_TRUE(fake::win32().moveCalls.back().repaint);

    // Resizing keeps it filling the client area; activation gives it the focus back.
    RECT suggested{0, 0, 800, 600};
    // The DPI message serves as the resize: the window takes the suggested size, and the child
    // must follow the new client area.
    fake::Send(top, WM_DPICHANGED, 0, reinterpret_cast<LPARAM>(&suggested));
    GetClientRect(top, &client);
    content = fake::WindowOf(child)->rect;
    EXPECT_EQ(content.right - content.left, client.right);
    EXPECT_EQ(content.bottom - content.top, client.bottom);

    // Takes the focus away first, so the check below cannot pass on the focus that EmbedChild set.
    SetFocus(nullptr);
    fake::Send(top, WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(fake::win32().focus, child);
}

TEST_F(Win32WindowTest, SizeAndActivationWithoutContentChangeNothing)
{
    auto window = Open();
    const HWND top = fake::TopLevelWindow();
    // Measured after opening, so moves made during creation do not count against the messages sent
    // below.
    const size_t moves = fake::win32().moveCalls.size();

    // Both messages count as handled, with result 0, even with no child to lay out or focus.
    EXPECT_EQ(fake::Send(top, WM_SIZE), 0);
    EXPECT_EQ(fake::Send(top, WM_ACTIVATE, WA_ACTIVE), 0);
    EXPECT_EQ(fake::win32().moveCalls.size(), moves);
    EXPECT_EQ(fake::CountCalls("SetFocus"), 0u);
}

TEST_F(Win32WindowTest, ShowNormalReportsEarlierVisibility)
{
    auto window = Open();
    // ShowWindow reports whether the window was visible before the call and not whether it
    // succeeded, so the first showing gives false.
    EXPECT_FALSE(window->ShowNormal());
    EXPECT_TRUE(window->ShowNormal());
    EXPECT_EQ(fake::CountCalls("ShowWindow 1"), 2u);
}

// One state of the theme setting in the registry and the title-bar attribute that should follow
// from it.
struct ThemeCase
{
    const char *name;
    std::optional<DWORD> lightTheme; // a REG_DWORD value, or absent
    bool asText;                     // stored as REG_SZ instead
    std::optional<BOOL> darkMode;    // the attribute set, or none
};

void PrintTo(const ThemeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Win32WindowThemeTest : public Win32WindowTest,
                             public ::testing::WithParamInterface<ThemeCase>
{};

// The setting says "light" while the attribute says "dark", so the value is inverted: 0 gives
// TRUE, and another number gives FALSE.
TEST_P(Win32WindowThemeTest, MatchesTheTitleBarToTheAppTheme)
{
    const ThemeCase &theme = GetParam();
    // The text is four bytes long, just like a DWORD, so the type alone tells the two apart. It
    // takes precedence over lightTheme.
    if (theme.asText)
        SetTheme(L"AppsUseLightTheme", REG_SZ, {'0', 0, 0, 0});
    else if (theme.lightTheme)
        SetLightTheme(*theme.lightTheme);
    auto window = Open();

    // With no usable setting the attribute is not touched, which leaves the system's own title
    // bar.
    if (!theme.darkMode) {
        EXPECT_TRUE(fake::win32().dwmCalls.empty());
        return;
    }
    ASSERT_EQ(fake::win32().dwmCalls.size(), 1u);
    const fake::DwmCall &call = fake::win32().dwmCalls[0];
    EXPECT_EQ(call.window, fake::TopLevelWindow());
    EXPECT_EQ(call.attribute, 20u);
    EXPECT_EQ(call.size, 4u);
    EXPECT_EQ(call.value, *theme.darkMode);
}

// The value 2 checks that anything but zero counts as light. The last two cases have no readable
// DWORD and expect no call.
INSTANTIATE_TEST_SUITE_P(
    Registry, Win32WindowThemeTest,
    ::testing::Values(ThemeCase{"Dark", 0, false, TRUE}, ThemeCase{"Light", 1, false, FALSE},
                      ThemeCase{"OtherValue", 2, false, FALSE},
                      ThemeCase{"Absent", std::nullopt, false, std::nullopt},
                      ThemeCase{"WrongType", std::nullopt, true, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Win32WindowTest, FollowsThemeChangesWhileRunning)
{
    SetLightTheme(1);
    auto window = Open();
    const HWND top = fake::TopLevelWindow();

    SetLightTheme(0);
    fake::Send(top, WM_DWMCOLORIZATIONCOLORCHANGED);
    SetLightTheme(1);
    fake::Send(top, WM_DWMCOLORIZATIONCOLORCHANGED);
    // With the setting removed, the third message must change nothing and must not fall back to a
    // default.
    fake::win32().themeValues.clear();
    fake::Send(top, WM_DWMCOLORIZATIONCOLORCHANGED);

    // One call comes from opening and two from the changes. The values 1, 0, 1 give FALSE, TRUE,
    // FALSE, and the message after the removal adds none.
    ASSERT_EQ(fake::win32().dwmCalls.size(), 3u);
    EXPECT_EQ(fake::win32().dwmCalls[0].value, FALSE);
    EXPECT_EQ(fake::win32().dwmCalls[1].value, TRUE);
    EXPECT_EQ(fake::win32().dwmCalls[2].value, FALSE);
}

} // namespace
