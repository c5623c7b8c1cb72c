/*
 * Answers "check" with the current kind of network link and, from the first such call on, pushes
 * "onChanged" whenever the system reports a change. Both paths read the state through
 * currentKinds(), so an answer and a notification have the same form. The plugin holds the channel
 * for outgoing calls, while a method table serves the incoming ones.
 */
#include "connectivity_plugin.h"

#include "../common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>
#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

#include <nlohmann/json.hpp>

#include <QNetworkInformation>

namespace vorna::plugins {

namespace {

// The caller drops the task: it starts at once and runs on by itself, so a failure has to end
// here, where no one awaits it.
QCoro::Task<void> notifyChanged(engine::MethodChannel &channel)
{
    try {
        co_await channel.invokeMethod(QStringLiteral("onChanged"),
                                      ConnectivityPlugin::currentKinds());
    } catch (...) {
        // The app side may not listen yet; it asks again when it does.
    }
}

}  // namespace

ConnectivityPlugin::ConnectivityPlugin(engine::Messenger &messenger)
    : m_channel(std::make_unique<engine::MethodChannel>(
          QString::fromLatin1(channels::kConnectivity), engine::ChannelSide::Platform, messenger))
{
    using nlohmann::ordered_json;
    MethodTable(m_channel->name())
        .on(QStringLiteral("check"),
            [this](ordered_json) -> QCoro::Task<ordered_json> {
                watchSystem();
                co_return currentKinds();
            })
        .install(messenger);
}

void ConnectivityPlugin::watchSystem()
{
    // A second pass would connect the signals again and send each change twice.
    if (m_watching)
        return;
    // Set before the load, so a failed load is not tried again and later checks go straight to
    // currentKinds().
    m_watching = true;
    if (!QNetworkInformation::loadDefaultBackend())
        return;
    auto *information = QNetworkInformation::instance();
    // The kinds are read when a signal arrives, not taken from its argument; a change that raises
    // both signals sends two notifications.
    const auto changed = [this] { notifyChanged(*m_channel); };
    connect(information, &QNetworkInformation::reachabilityChanged, this, changed);
    connect(information, &QNetworkInformation::transportMediumChanged, this, changed);
}

ConnectivityPlugin::~ConnectivityPlugin() = default;

nlohmann::ordered_json ConnectivityPlugin::currentKinds()
{
    auto *information = QNetworkInformation::instance();
    // Without a system backend the link is unknown; the app's reachability probe decides.
    if (!information)
        return nlohmann::ordered_json::array({"other"});
    // Tested before the medium, so a disconnected system answers "none" whatever medium it still
    // names.
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
        return nlohmann::ordered_json::array({"none"});
    switch (information->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return nlohmann::ordered_json::array({"wifi"});
    case QNetworkInformation::TransportMedium::Ethernet:
        return nlohmann::ordered_json::array({"ethernet"});
    case QNetworkInformation::TransportMedium::Cellular:
        return nlohmann::ordered_json::array({"mobile"});
    case QNetworkInformation::TransportMedium::Bluetooth:
        return nlohmann::ordered_json::array({"bluetooth"});
    // Leaves the switch for the "other" below, the same answer as without a backend.
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return nlohmann::ordered_json::array({"other"});
}

}  // namespace vorna::plugins

extern "C" void VornaConnectivityPluginRegister(VornaPluginRegistrarRef ref)
{
    auto *registrar = vorna::engine::PluginRegistrar::fromRef(ref);
    if (!registrar)
        return;
    registrar->keep(std::make_unique<vorna::plugins::ConnectivityPlugin>(registrar->messenger()));
}
