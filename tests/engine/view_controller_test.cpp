/*
 * Drives the engine through its C interface and checks what the view controller, registrars, frame
 * callback and first-screen queue do from creation to destruction. One test points the controller
 * at a library path that doesn't exist and expects no engine and no view. The fixture loads the
 * real app library, and its tests get the engine or view from the shared controller. Drawing and
 * start-up go on in the event loop, so these tests wait for a condition instead of reading a
 * result straight after a call.
 */
#include "run_task.h"

#include <vorna/engine.h>
#include <vorna/engine/app_host.h>
#include <vorna/engine/plugin_registrar.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The callback is a plain function with a user pointer, so the count travels as that pointer and
// must outlive the registration.
struct FrameCounter
{
    int frames = 0;
    static void count(void *self) { ++static_cast<FrameCounter *>(self)->frames; }
};

// The project keeps a bare pointer into libraryPath, so the caller's string must outlive every use
// of the project. A string literal passed here would make a temporary that dies with the calling
// statement.
VornaEngineProject projectFor(const std::string &libraryPath)
{
    VornaEngineProject project{};
    project.assetBundlePath = "../data/vorna_assets";  // the app starts from its bundle
    project.appLibraryPath = libraryPath.c_str();
    return project;
}

TEST(ViewControllerTest, MissingAppLibraryLeavesEngineAndViewEmpty)
{
    const std::string path = "data/no-such-library.so";
    const VornaEngineProject project = projectFor(path);
    VornaViewControllerRef controller = VornaViewControllerCreate(320, 200, &project);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(VornaViewControllerGetEngine(controller), nullptr);
    EXPECT_EQ(VornaViewControllerGetView(controller), nullptr);
    VornaViewControllerForceRedraw(controller);  // harmless without a view
    VornaViewControllerDestroy(controller);
}

class RunningEngineTest : public testing::Test
{
protected:
    // The real app library of this build, found relative to this test's folder.
    const std::string libraryPath = "../data/app.so";
    VornaViewControllerRef controller = nullptr;

    void SetUp() override
    {
        const VornaEngineProject project = projectFor(libraryPath);
        controller = VornaViewControllerCreate(320, 200, &project);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(VornaViewControllerGetEngine(controller), nullptr);
        ASSERT_NE(VornaViewControllerGetView(controller), nullptr);
    }
    void TearDown() override { VornaViewControllerDestroy(controller); }
};

TEST_F(RunningEngineTest, NextFrameCallbackRunsOnceAfterADrawnFrame)
{
    FrameCounter counter;
    VornaEngineRef engine = VornaViewControllerGetEngine(controller);
    VornaEngineSetNextFrameCallback(engine, &FrameCounter::count, &counter);
    // Registering alone must not call back; a drawn frame has to come first.
    EXPECT_EQ(counter.frames, 0);
    VornaViewControllerForceRedraw(controller);  // the view is hidden: drawn offscreen
    ASSERT_TRUE(vorna::test::waitUntil([&] { return counter.frames == 1; }));
    VornaViewControllerForceRedraw(controller);
    // Two turns of the loop give a wrongly repeated callback time to arrive; it would raise the
    // count to 2.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.frames, 1);
}

TEST_F(RunningEngineTest, RegistrarsAreKeptPerPluginNameInRequestOrder)
{
    VornaEngineRef engine = VornaViewControllerGetEngine(controller);
    VornaPluginRegistrarRef first = VornaEngineGetRegistrarForPlugin(engine, "First");
    VornaPluginRegistrarRef second = VornaEngineGetRegistrarForPlugin(engine, "Second");
    EXPECT_NE(first, second);
    // Asking again under the same name gives back the same handle, not a second registrar.
    EXPECT_EQ(VornaEngineGetRegistrarForPlugin(engine, "First"), first);
    EXPECT_EQ(vorna::engine::PluginRegistrar::fromRef(second)->pluginName(),
              QStringLiteral("Second"));
    EXPECT_EQ(VornaEngineGetRegistrarForPlugin(engine, nullptr), nullptr);
}

TEST_F(RunningEngineTest, ViewHoldsTheAppRootWidget)
{
    auto *view =
        static_cast<QWidget *>(VornaViewGetNativeWindow(VornaViewControllerGetView(controller)));
    ASSERT_NE(view, nullptr);
    // The app mounts its root once its start-up tasks have joined.
    const auto children = [view] {
        // Direct children only, so widgets nested inside the app's root don't add to the count.
        return view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    };
    ASSERT_TRUE(vorna::test::waitUntil([&] { return children().size() == 1; }));
    // A child's geometry is in its parent's coordinates, so equality means that the root starts at
    // 0,0 and fills the view.
    EXPECT_EQ(children().front()->geometry(), view->rect());
}

TEST_F(RunningEngineTest, WorkAfterTheFirstScreenWaitsForTheAppRootsFirstFrame)
{
    auto *view =
        static_cast<QWidget *>(VornaViewGetNativeWindow(VornaViewControllerGetView(controller)));
    int runs = 0;
    vorna::engine::afterFirstScreen([&runs] { ++runs; });
    // The launch background drawn offscreen is no screen of the app's.
    VornaViewControllerForceRedraw(controller);
    ASSERT_TRUE(vorna::test::waitUntil(
        [&] { return view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() == 1; }));
    // Lets work that was queued too early run now, so that the zero below means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    // The first screen is drawn in the app's own text face; its icon fonts come after it.
    EXPECT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Oxanium")));
    view->show();
    ASSERT_TRUE(vorna::test::waitUntil([&] { return runs == 1; }));
    ASSERT_TRUE(vorna::test::waitUntil(
        [] { return QFontDatabase::hasFamily(QStringLiteral("Material Icons")); }));
    // Later work is queued at once.
    vorna::engine::afterFirstScreen([&runs] { ++runs; });
    ASSERT_TRUE(vorna::test::waitUntil([&] { return runs == 2; }));
}

TEST(MonitorDpiTest, PrimaryScreenAtNormalScaleIs96)
{
    // 96 belongs to a scale of 1, so the result depends on the screen the tests run on.
    EXPECT_EQ(VornaEngineGetDpiForMonitor(nullptr), 96u);
}

}  // namespace
