/*
 * Puts a temporary handler on a plugin's channel and brings in the real plugin on the first call.
 * install() sets the handler, which passes each call to firstCall(); that runs load(), whose entry
 * function is expected to set the plugin's own handler on the same channel, and then sends the
 * call through the messenger again. The state moves once, from Waiting to Loaded or Failed, and
 * never back.
 */
#include "deferred_plugin.h"

#include "host_logging.h"

#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>
#include <vorna/engine/plugin_registrar.h>
#include <vorna/engine/startup_trace.h>

#include <nlohmann/json.hpp>

#include <QPointer>

namespace vorna::host {

namespace {

using nlohmann::ordered_json;

// The first call: loads the plugin, then gives it the call. Everything it needs is a
// parameter, since loading replaces the handler that started it.
QCoro::Task<ordered_json> firstCall(QPointer<DeferredPlugin> plugin, engine::Messenger *messenger,
                                    QString channel, QString method, ordered_json arguments)
{
    // Ends what would be a loop: if the entry function sets no handler for this channel, the call
    // sent again below arrives here a second time, finds the plugin loaded and fails as not
    // implemented. The pointer is null once the plugin object is destroyed.
    if (!plugin || plugin->isLoaded())
        throw engine::MethodFailure::notImplemented(channel, method);
    if (!plugin->load())
        throw engine::MethodFailure::error(QStringLiteral("unavailable"),
                                           QStringLiteral("the platform service of %1 cannot be "
                                                          "loaded")
                                               .arg(channel));
    QCoro::Task<ordered_json> answer = messenger->invoke(
        engine::ChannelSide::Platform, std::move(channel), std::move(method), std::move(arguments));
    co_return co_await std::move(answer);
}

}  // namespace

DeferredPlugin::DeferredPlugin(VornaPluginRegistrarRef registrar, QString channel,
                               QString libraryPath, QByteArray entryName)
    : m_registrar(registrar)
    , m_channel(std::move(channel))
    , m_library(libraryPath)
    , m_entryName(std::move(entryName))
{}

DeferredPlugin *DeferredPlugin::install(VornaPluginRegistrarRef registrar, QString channel,
                                        QString libraryPath, QByteArray entryName)
{
    auto *keeper = engine::PluginRegistrar::fromRef(registrar);
    if (!keeper)
        return nullptr;
    std::unique_ptr<DeferredPlugin> plugin(new DeferredPlugin(
        registrar, std::move(channel), std::move(libraryPath), std::move(entryName)));
    engine::Messenger *messenger = &keeper->messenger();
    const QString channelName = plugin->m_channel;
    const QPointer<DeferredPlugin> self(plugin.get());
    auto onCall = [self, messenger, channelName](QString method, ordered_json arguments) {
        return firstCall(self, messenger, channelName, std::move(method), std::move(arguments));
    };
    messenger->setHandler(engine::ChannelSide::Platform, channelName, std::move(onCall));
    // Taken before the move below, which leaves the unique_ptr empty.
    DeferredPlugin *kept = plugin.get();
    keeper->keep(std::move(plugin));
    return kept;
}

bool DeferredPlugin::load()
{
    // A failed load is final: later calls get false at once, with no new attempt and no second
    // warning.
    if (m_state != State::Waiting)
        return m_state == State::Loaded;
    // Never unloaded: the plugin's objects live as long as the registrar.
    using Entry = void (*)(VornaPluginRegistrarRef);
    Entry entry = nullptr;
    if (m_library.load())
        entry = reinterpret_cast<Entry>(m_library.resolve(m_entryName.constData()));
    // Also reached when the library opens but lacks the entry symbol.
    if (!entry) {
        m_state = State::Failed;
        qCWarning(lcHost, "vorna: cannot load the plugin of %s: %s", qUtf8Printable(m_channel),
                  qUtf8Printable(m_library.errorString()));
        return false;
    }
    // Set before entry() runs, so a load() made from inside it returns true instead of running the
    // entry a second time.
    m_state = State::Loaded;
    qCDebug(lcHost, "plugin of %s loaded", qUtf8Printable(m_channel));
    entry(m_registrar);
    // The start-up breakdown shows which plugins the first screen waited for.
    engine::markStartupPhase(QByteArray(m_channel.toUtf8() + " plugin loaded").constData());
    return true;
}

}  // namespace vorna::host
