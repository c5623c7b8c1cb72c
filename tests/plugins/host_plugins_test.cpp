/*
 * Starts an engine with an app library and checks that the host's plugins answer on their
 * channels. SetUp creates a view controller, takes the engine from it and registers the plugins;
 * the tests then call as the app would, and TearDown destroys the controller. One test also
 * installs plugins that cannot be loaded, to see how their channels fail.
 */
#include "build_tree.h"
#include "deferred_plugin.h"
#include "host_plugins.h"
#include "loopback_bundle.h"
#include "run_task.h"

#include <vorna/channel_names.h>
#include <vorna/engine.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QDir>

#include <gtest/gtest.h>

using namespace vorna;
using test::runTask;

namespace {

class HostPluginsTest : public testing::Test
{
protected:
    VornaViewControllerRef controller = nullptr;
    // Obtained from the controller and not released separately; TearDown destroys the controller
    // alone.
    VornaEngineRef engine = nullptr;

    void SetUp() override
    {
        // The app's connectivity probe and the hosts of its bundle stay on loopback (a closed
        // port: offline).
        qputenv("VORNA_CONNECTIVITY_PROBE_URL", "http://127.0.0.1:9/generate_204");
        // The project takes bare char pointers, so both strings are kept in locals that live past
        // the create call; c_str() on a temporary would dangle. The library path is relative and
        // so depends on the working directory.
        const std::string library = "../data/app.so";
        const std::string bundle = test::loopbackAssetBundle().toStdString();
        VornaEngineProject project{};
        project.assetBundlePath = bundle.c_str();  // the app starts from its bundle
        project.appLibraryPath = library.c_str();
        controller = VornaViewControllerCreate(200, 100, &project);
        engine = VornaViewControllerGetEngine(controller);
        // Ends SetUp here, so that plugins are not registered on a null engine.
        ASSERT_NE(engine, nullptr);
        host::registerHostPlugins(engine);
    }
    void TearDown() override { VornaViewControllerDestroy(controller); }

    // A MethodFailure from the plugin leaves through runTask, which is what the tests below catch.
    nlohmann::ordered_json call(const char *channel, const char *method,
                                nlohmann::ordered_json arguments = {})
    {
        engine::MethodChannel app(QString::fromLatin1(channel), engine::ChannelSide::App);
        return runTask(app.invokeMethod(QString::fromLatin1(method), std::move(arguments)));
    }
};

TEST_F(HostPluginsTest, EveryChannelIsServedAndUnbuiltMethodsAreNotImplemented)
{
    for (const char *channel :
         {channels::kAppLinks, channels::kConnectivity, channels::kFileSelector,
          channels::kFirebaseCore, channels::kSecureStorage, channels::kLocalTimezone,
          channels::kGeolocation, channels::kLocalAuth, channels::kPermissions, channels::kPrinting,
          channels::kSharing, channels::kUrlLauncher}) {
        SCOPED_TRACE(channel);
        EXPECT_TRUE(engine::Messenger::current().hasHandler(engine::ChannelSide::Platform,
                                                            QString::fromLatin1(channel)));
        // An unknown method tells two cases apart: a plugin that is loaded answers that it is not
        // implemented, while one that cannot be loaded fails as unavailable, as the last test
        // shows.
        try {
            call(channel, "noSuchMethod");
            ADD_FAILURE() << "expected not implemented";
        } catch (const engine::MethodFailure &failure) {
            EXPECT_TRUE(failure.isNotImplemented());
        }
    }
}

TEST_F(HostPluginsTest, LocalTimezoneAndConnectivityAnswer)
{
    // The zone and the kinds of connection depend on the machine, so the shape of the answers is
    // checked and not their values.
    const auto zone = call(channels::kLocalTimezone, "getLocalTimezone");
    ASSERT_TRUE(zone.is_string());
    EXPECT_FALSE(zone.get<std::string>().empty());

    const auto kinds = call(channels::kConnectivity, "check");
    ASSERT_TRUE(kinds.is_array());
    // An assertion that stops the test, because kinds[0] on an empty constant array is undefined.
    ASSERT_FALSE(kinds.empty());
    EXPECT_TRUE(kinds[0].is_string());
}

TEST_F(HostPluginsTest, APluginThatCannotBeLoadedFailsEachCallOnItsChannelAsUnavailable)
{
    const QDir build(test::buildTreePath());
    // Two ways to fail: a library that does not exist, and a library without the entry point asked
    // for.
    const struct
    {
        const char *library;
        const char *entry;
    } cases[] = {
        {"libvorna_no_such_plugin.so", "VornaNoSuchPluginRegister"},
        {"libvorna_local_timezone_plugin.so", "VornaNoSuchPluginRegister"},
    };
    for (const auto &broken : cases) {
        SCOPED_TRACE(broken.library);
        // Each case gets a channel of its own, such as test/libvorna_no_such_plugin.so, and so
        // does not disturb the channels registered in SetUp.
        const QString channel = QStringLiteral("test/%1").arg(QLatin1String(broken.library));
        host::DeferredPlugin::install(VornaEngineGetRegistrarForPlugin(engine, broken.library),
                                      channel, build.filePath(QLatin1String(broken.library)),
                                      QByteArray(broken.entry));
        // The second call shows that a failed load leaves the channel answering in the same way,
        // and not silent or unimplemented.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                call(qPrintable(channel), "getLocalTimezone");
                ADD_FAILURE() << "expected a failure";
            } catch (const engine::MethodFailure &failure) {
                EXPECT_FALSE(failure.isNotImplemented());
                EXPECT_EQ(failure.code(), QStringLiteral("unavailable"));
            }
        }
    }
}

}  // namespace
