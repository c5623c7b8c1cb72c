/*
 * Serves the app's reads of the desktop accessibility settings and pushes every later change to
 * the app side. A read waits in the reader's firstValues(), while a change runs from the reader's
 * signal through publish() to a detached call. Both constructors differ only in how the reader
 * gets its connection.
 */
#include "desktop_settings_channel.h"

#include <vorna/engine/method_failure.h>
#include <vorna/engine/settings_channel.h>

#include <nlohmann/json.hpp>

namespace vorna::engine {

namespace {

// Takes its arguments by value because the coroutine outlives publish(), which drops the returned
// task without waiting.
QCoro::Task<void> tellApp(MethodChannel channel, nlohmann::ordered_json values)
{
    try {
        co_await channel.invokeMethod(QString::fromLatin1(settings::kChanged), std::move(values));
    } catch (...) {
        // The app side may not listen yet; it reads the settings when it does.
    }
}

}  // namespace

DesktopSettingsChannel::DesktopSettingsChannel(Messenger &messenger, QDBusConnection connection)
    : m_reader(std::move(connection))
    , m_channel(QString::fromLatin1(settings::kChannel), ChannelSide::Platform, messenger)
{
    answer();
}

DesktopSettingsChannel::DesktopSettingsChannel(Messenger &messenger,
                                               PortalSettingsReader::Connect connect)
    : m_reader(std::move(connect))
    , m_channel(QString::fromLatin1(settings::kChannel), ChannelSide::Platform, messenger)
{
    answer();
}

void DesktopSettingsChannel::answer()
{
    m_channel.setMethodCallHandler(
        [this](QString method, nlohmann::ordered_json) -> QCoro::Task<nlohmann::ordered_json> {
            if (method != QLatin1String(settings::kRead))
                throw MethodFailure::notImplemented(m_channel.name(), method);
            // Suspends this call alone until the first read ends; later calls find it ended and
            // answer at once.
            const DesktopAccessibility values = co_await m_reader.firstValues();
            co_return values.toJson();
        });
    connect(&m_reader, &PortalSettingsReader::changed, this, &DesktopSettingsChannel::publish);
}

DesktopSettingsChannel::~DesktopSettingsChannel()
{
    // The handler holds `this`, so the messenger must drop it before the members go.
    m_channel.setMethodCallHandler({});
}

void DesktopSettingsChannel::publish()
{
    tellApp(m_channel, m_reader.values().toJson());
}

}  // namespace vorna::engine
