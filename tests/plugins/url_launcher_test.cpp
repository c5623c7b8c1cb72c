/*
 * Asks the URL launcher plugin, over its channel, whether it would launch each of a list of links.
 * The plugin is registered through its C entry point on a registrar bound to the test's own
 * messenger, so no engine is needed. Only canLaunch is called, so nothing is opened.
 */
#include "host_plugins.h"
#include "run_task.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace vorna;

namespace {

TEST(UrlLauncherTest, OnlyOpensTheLinkKindsTheAppMeansToOpen)
{
    engine::Messenger messenger;
    engine::PluginRegistrar registrar(QStringLiteral(VORNA_PLUGIN_URL_LAUNCHER), messenger);
    VornaUrlLauncherPluginRegister(registrar.ref());
    engine::MethodChannel channel(QString::fromLatin1(channels::kUrlLauncher),
                                  engine::ChannelSide::App, messenger);
    const struct
    {
        const char *url;
        bool launchable;
    } cases[] = {
        {"https://vorna.app/orders/7", true},
        {"HTTP://example.com", true},
        {"tel:+9779800000000", true},
        {"mailto:support@example.com", true},
        {"sms:9800000000?body=hi", true},
        {"whatsapp://send?phone=9779800000000", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"vnd.ms-settings:", false},
        {"", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.url);
        const auto answer =
            test::runTask(channel.invokeMethod(QStringLiteral("canLaunch"), {{"url", row.url}}));
        EXPECT_EQ(answer, row.launchable);
    }
}

}  // namespace
