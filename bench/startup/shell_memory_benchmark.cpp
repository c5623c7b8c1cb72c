// Resident memory once a signed-in customer's shell and home page are shown, against a bare
// Qt Widgets window at its first frame in the same run. The app's root widget runs in this
// process as the tests host it, on the platform with memory in the same process, so the
// figure also holds the test harness and the fake platform: it is an upper bound of what
// vorna itself holds there.
#include "my_app.h"

#include "features/app_version/api/platform_shell_checker.h"
#include "features/customer_home/presentation/views/customer_order_page.h"
#include "features/customer_home/presentation/views/home_order.h"
#include "features/splash/presentation/splash_page.h"

#include "core/illustration/asset_bundle.h"
#include "core/navigation/entry_redirects.h"
#include "core/navigation/nav_bottom.h"
#include "core/network/api_service_v2.h"
#include "core/text/font_loader.h"

#include "app_fixture.h"
#include "customer_computer.h"
#include "first_frame_probe.h"
#include "ratio_report.h"
#include "run_task.h"
#include "stateful_platform.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using P = StatefulPlatform;
using vorna::bench::describeAllowance;
using vorna::bench::measureFirstFrame;
using vorna::bench::residentMiB;

constexpr double kMemoryAllowanceMiB = 40;

class ShellMemory : public AppFixture
{
protected:
    ShellMemory()
    {
        EntryRedirects::resetForTesting();
        PlatformShellChecker::clearLaunchMark();
        // The app's bundle and its own faces, as vorna loads them at start-up.
        const QString bundle = QStringLiteral(VORNA_BUILD_DIR "/data/vorna_assets");
        AssetBundle::setDirectory(bundle);
        loadBundledFonts(bundle);
    }
    ~ShellMemory() override { m_app.reset(); }

    // The customer as the sign-in gates leave them: terms accepted, named, one address in the
    // dealer's area; then signed in on this computer.
    void signInPreparedCustomer()
    {
        const auto [access, refresh] = m_platform.issueSession(QString::fromLatin1(P::kCustomerId));
        signIn(access, refresh);
        const ApiServiceV2 api;
        runTask(
            api.post(QStringLiteral("/me/legal-documents/terms/accept"), {{"role", "customer"}}));
        runTask(api.patch(QStringLiteral("/me/profile"), {{"name", "Sita Sharma"}}));
        runTask(api.post(
            QStringLiteral("/addresses"),
            {{"label", "home"},
             {"street", "Chaksibari Marg"},
             {"point", {{"type", "Point"}, {"coordinates", {P::kInsideLng, P::kInsideLat}}}}}));
        ApiServiceV2::clearMemoryCache();
    }

    static bool pumpUntil(const std::function<bool()> &done, int ms = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    StatefulPlatform m_platform{m_server};
    CustomerComputer m_computer{m_server, m_storage};
    std::unique_ptr<MyApp> m_app;
};

TEST_F(ShellMemory, HomeShownWithinTheAllowanceOverABareWindow)
{
    signInPreparedCustomer();
    m_app = std::make_unique<MyApp>();
    m_app->resize(1280, 720);
    m_app->show();
    ASSERT_TRUE(pumpUntil([&] { return m_app->findChild<SplashPage *>() != nullptr; }));
    m_clock.advance(SplashPage::kMinimumDisplay);
    ASSERT_TRUE(pumpUntil([&] {
        auto *home = m_app->findChild<CustomerOrderPage *>();
        return m_app->findChild<NavBottom *>() && home && home->isVisible() && home->orderCard() &&
               home->orderCard()->isVisible();
    }));
    // Let the home's requests and first paints settle.
    pumpUntil([] { return false; }, 500);
    const double shown = residentMiB(QCoreApplication::applicationPid());

    const QDir build(QStringLiteral(VORNA_BUILD_DIR));
    const QString bare = build.filePath(QStringLiteral("bench/bare_window"));
    measureFirstFrame(bare, "first frame drawn");  // warm the file cache
    std::vector<double> bareMemory;
    for (int i = 0; i < 5; ++i)
        bareMemory.push_back(measureFirstFrame(bare, "first frame drawn").residentMiB);
    std::sort(bareMemory.begin(), bareMemory.end());
    const double bareMiB = bareMemory[bareMemory.size() / 2];
    ASSERT_GT(bareMiB, 0);
    std::printf("resident memory with the customer's shell and home shown: %.1f MiB (an upper"
                " bound: harness and fake platform included), bare Qt window %.1f MiB, %s\n",
                shown, bareMiB,
                describeAllowance(shown - bareMiB, kMemoryAllowanceMiB, "MiB").c_str());
    if (shown - bareMiB > kMemoryAllowanceMiB)
        ADD_FAILURE() << "the memory target is missed";
}

}  // namespace
}  // namespace vorna::test
