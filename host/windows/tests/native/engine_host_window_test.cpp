/*
 * Checks EngineHostWindow against the fake engine and the fake Win32 functions, with no real
 * window or engine involved. The fixture resets the shared fake state before each test; a test
 * then sets switches in that state, opens a window and reads back what the host did, including the
 * order of its calls. Switches that affect creation must be set before Open, since the fake engine
 * reads them while the controller is made. Covered are startup, hidden-until-drawn behaviour,
 * partial failures, message forwarding and the order of release.
 */
#include "fakes.h"

#include "engine_host_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{1280, 720};

EngineProject Project()
{
    EngineProject project = EngineProject::FromBaseFolder(L"C:\\Vorna\\data");
    project.entryArguments = {"--flag", "value"};
    return project;
}

class EngineHostWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { fake::Reset(); }

    // The result is checked with EXPECT, not ASSERT, so the window is returned even after a failed
    // opening and the test can examine what was left behind.
    std::unique_ptr<EngineHostWindow> Open(bool expectOpened = true)
    {
        auto window = std::make_unique<EngineHostWindow>(Project());
        EXPECT_EQ(window->OpenAt(L"vorna", kOrigin, kSize), expectOpened);
        return window;
    }
};

TEST_F(EngineHostWindowTest, FillsTheWindowWithTheEngineViewAndShowsItAfterTheFirstFrame)
{
    auto window = Open();
    const HWND top = fake::TopLevelWindow();
    ASSERT_NE(top, nullptr);
    const fake::Engine &engine = fake::engine();
    ASSERT_NE(engine.view, nullptr);

    RECT client{};
    GetClientRect(top, &client);
    EXPECT_EQ(engine.created, 1);
    // Compared with the client area and not with kSize, because the frame takes its share of the
    // outer size.
    EXPECT_EQ(engine.width, client.right);
    EXPECT_EQ(engine.height, client.bottom);
    EXPECT_EQ(engine.assetBundlePath, "C:\\Vorna\\data\\vorna_assets");
    EXPECT_EQ(engine.icuDataPath, "C:\\Vorna\\data\\icudtl.dat");
    EXPECT_EQ(engine.appLibraryPath, "C:\\Vorna\\data\\app.so");
    EXPECT_EQ(engine.entryPointName, "");
    EXPECT_EQ(engine.entryArguments, (std::vector<std::string>{"--flag", "value"}));

    // One registration for each of the 11 entries defined in fake_plugins.cpp.
    EXPECT_EQ(fake::pluginRegistrations().size(), 11u);
    EXPECT_EQ(fake::WindowOf(engine.view)->parent, top);
    EXPECT_EQ(fake::win32().focus, engine.view);
    EXPECT_EQ(engine.redraws, 1);
    ASSERT_NE(engine.nextFrame, nullptr);
    // The callback has to be in place before the redraw is requested, or the first frame could
    // pass unnoticed and the window would stay hidden.
    EXPECT_LT(fake::FirstCall("VornaEngineSetNextFrameCallback"),
              fake::FirstCall("VornaViewControllerForceRedraw"));

    EXPECT_FALSE(fake::WindowOf(top)->visible);
    fake::DrawFrame();
    EXPECT_TRUE(fake::WindowOf(top)->visible);
    // The recorded call carries the command, and 1 is SW_SHOWNORMAL.
    EXPECT_EQ(fake::CountCalls("ShowWindow 1"), 1u);
}

TEST_F(EngineHostWindowTest, WithoutAFrameTheWindowStaysHidden)
{
    auto window = Open();
    ASSERT_NE(fake::TopLevelWindow(), nullptr);
    EXPECT_FALSE(fake::WindowOf(fake::TopLevelWindow())->visible);
    EXPECT_EQ(fake::CountCalls("ShowWindow"), 0u);
}

// Says which of the two parts the fake engine creates; the name becomes the test's suffix.
struct MissingCase
{
    const char *name;
    bool makeEngine;
    bool makeView;
};

void PrintTo(const MissingCase &c, std::ostream *os)
{
    *os << c.name;
}

class EngineHostWindowMissingTest : public EngineHostWindowTest,
                                    public ::testing::WithParamInterface<MissingCase>
{};

TEST_P(EngineHostWindowMissingTest, FailsToOpenAndReleasesWhatWasMade)
{
    fake::engine().makeEngine = GetParam().makeEngine;
    fake::engine().makeView = GetParam().makeView;

    auto window = Open(false);
    const HWND top = fake::TopLevelWindow();
    EXPECT_TRUE(fake::engine().registrarRequests.empty());
    EXPECT_TRUE(fake::pluginRegistrations().empty());
    EXPECT_EQ(fake::engine().nextFrame, nullptr);
    // A failed opening keeps the controller; it is released once, when the host window object
    // goes.
    EXPECT_EQ(fake::engine().destroyed, 0);

    window.reset();
    EXPECT_EQ(fake::engine().destroyed, 1);
    EXPECT_FALSE(fake::IsAlive(top));
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineHostWindowMissingTest,
                         ::testing::Values(MissingCase{"NoEngine", false, true},
                                           MissingCase{"NoView", true, false},
                                           MissingCase{"Neither", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// One message sent to the open window: whether the engine claims it, the result the sender must
// see, and the host's own reactions, which must not happen when it is claimed.
struct ForwardCase
{
    const char *name;
    UINT message;
    bool claimed;
    LRESULT expected;
    int fontReloads;
    bool childMoved;
};

void PrintTo(const ForwardCase &c, std::ostream *os)
{
    *os << c.name;
}

class EngineHostWindowForwardTest : public EngineHostWindowTest,
                                    public ::testing::WithParamInterface<ForwardCase>
{};

TEST_P(EngineHostWindowForwardTest, OffersEveryMessageToTheEngineFirst)
{
    const ForwardCase &forward = GetParam();
    if (forward.claimed)
        fake::engine().claimed[forward.message] = forward.expected;
    auto window = Open();
    const HWND top = fake::TopLevelWindow();
    // Opening already moves the view and offers messages, so the count is noted and the list
    // cleared; what follows comes from the one message sent below.
    const size_t moves = fake::win32().moveCalls.size();
    fake::engine().offered.clear();

    EXPECT_EQ(fake::Send(top, forward.message), forward.expected);
    ASSERT_EQ(fake::engine().offered.size(), 1u);
    EXPECT_EQ(fake::engine().offered[0], forward.message);
    EXPECT_EQ(fake::engine().fontReloads, forward.fontReloads);
    EXPECT_EQ(fake::win32().moveCalls.size() > moves, forward.childMoved);
}

// A claimed WM_SIZE returns the engine's 77 and leaves the view alone, while a declined one
// returns 0 and makes the host resize the view. In the same way only a declined WM_FONTCHANGE
// reloads the fonts.
INSTANTIATE_TEST_SUITE_P(
    Messages, EngineHostWindowForwardTest,
    ::testing::Values(ForwardCase{"ClaimedCustom", WM_APP + 7, true, 0x5eed, 0, false},
                      ForwardCase{"ClaimedSize", WM_SIZE, true, 77, 0, false},
                      ForwardCase{"DeclinedSize", WM_SIZE, false, 0, 0, true},
                      ForwardCase{"ClaimedFontChange", WM_FONTCHANGE, true, 1, 0, false},
                      ForwardCase{"DeclinedFontChange", WM_FONTCHANGE, false, 0, 1, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EngineHostWindowTest, ClosingReleasesTheViewBeforeQuitting)
{
    auto window = Open();
    window->QuitWhenClosed(true);
    const HWND view = fake::engine().view;

    fake::Send(fake::TopLevelWindow(), WM_CLOSE);
    EXPECT_EQ(fake::engine().destroyed, 1);
    EXPECT_FALSE(fake::IsAlive(view));
    EXPECT_LT(fake::FirstCall("VornaViewControllerDestroy"), fake::FirstCall("PostQuitMessage"));

    // Messages after the view is gone are no longer offered to it.
    fake::engine().offered.clear();
    window.reset();
    // Still 1: deleting the object after the window has closed must not release the controller
    // again.
    EXPECT_EQ(fake::engine().destroyed, 1);
    EXPECT_TRUE(fake::engine().offered.empty());
}

TEST_F(EngineHostWindowTest, DestroyingAnOpenWindowReleasesTheViewBeforeTheWindow)
{
    auto window = Open();
    const HWND top = fake::TopLevelWindow();
    // Drops the calls made while opening, so the positions compared below belong to the teardown.
    fake::win32().calls.clear();

    window.reset();
    EXPECT_EQ(fake::engine().destroyed, 1);
    EXPECT_FALSE(fake::IsAlive(top));
    EXPECT_LT(fake::FirstCall("VornaViewControllerDestroy"), fake::FirstCall("DestroyWindow"));
}

TEST_F(EngineHostWindowTest, KeepsItsOwnCopyOfTheProject)
{
    EngineProject project = Project();
    auto window = std::make_unique<EngineHostWindow>(project);
    // The original is changed between construction and opening, so a host that kept only a
    // reference would pass the changed values to the engine.
    project.appLibraryPath = L"C:\\Elsewhere\\app.so";
    project.entryArguments.clear();

    ASSERT_TRUE(window->OpenAt(L"vorna", kOrigin, kSize));
    EXPECT_EQ(fake::engine().appLibraryPath, "C:\\Vorna\\data\\app.so");
    EXPECT_EQ(fake::engine().entryArguments.size(), 2u);
}

} // namespace
