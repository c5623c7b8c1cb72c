/*
 * Mirrors the engine's accessibility settings into a QObject. follow() puts a handler on the
 * settings channel for later changes and then reads the present values; both paths end in take(),
 * which parses the document leniently, stores the result and signals a difference. The instance
 * made last is reachable through a file-level pointer, which MediaSettings and
 * deviceReducesMotion() consult.
 */
#include "device_settings.h"

#include "owner.h"

#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>
#include <vorna/engine/settings_channel.h>

#include <nlohmann/json.hpp>

#include <QPointer>

#include <cmath>

namespace vorna {

namespace {

DeviceSettings *s_current = nullptr;

QString settingsChannel()
{
    return QString::fromLatin1(engine::settings::kChannel);
}

QCoro::Task<nlohmann::ordered_json> readFromEngine()
{
    // The channel is a local of this coroutine, so awaiting here keeps it alive until the answer
    // arrives.
    engine::MethodChannel channel(settingsChannel(), engine::ChannelSide::App);
    co_return co_await channel.invokeMethod(QString::fromLatin1(engine::settings::kRead));
}

// Any other document than an object finds no member.
bool flagIn(const nlohmann::ordered_json &values, const char *key)
{
    const auto found = values.find(key);
    return found != values.end() && found->is_boolean() && found->get<bool>();
}

double textScaleIn(const nlohmann::ordered_json &values)
{
    const auto found = values.find(engine::settings::kTextScaleFactor);
    if (found == values.end() || !found->is_number())
        return 1.0;
    const double factor = found->get<double>();
    // A factor of 1.5 is kept, while 0, -2 or infinity becomes 1.0.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

}  // namespace

DeviceSettings::DeviceSettings()
{
    s_current = this;
}

DeviceSettings::~DeviceSettings()
{
    // A later instance may have taken this one's place and then stays current.
    if (s_current == this)
        s_current = nullptr;
    engine::Messenger::current().setHandler(engine::ChannelSide::App, settingsChannel(), {});
}

DeviceSettings *DeviceSettings::current()
{
    return s_current;
}

QCoro::Task<void> DeviceSettings::follow()
{
    // Set before the read below, so that a change told while that read is pending is taken too.
    engine::Messenger::current().setHandler(
        engine::ChannelSide::App, settingsChannel(),
        [self = QPointer(this)](
            QString method, nlohmann::ordered_json values) -> QCoro::Task<nlohmann::ordered_json> {
            if (method != QLatin1String(engine::settings::kChanged))
                throw engine::MethodFailure::notImplemented(settingsChannel(), method);
            if (self)
                self->take(values);
            co_return nlohmann::ordered_json();
        });
    // call() throws OwnerGone when this was destroyed during the read, so take() is not reached
    // then.
    const Owner owner(this);
    try {
        const nlohmann::ordered_json values = co_await owner.call(readFromEngine());
        take(values);
    } catch (...) {
        // No engine answers, or this is gone: the settings stay as they are.
    }
}

void DeviceSettings::take(const nlohmann::ordered_json &values)
{
    const MediaSettings media{.textScale = textScaleIn(values),
                              .boldText = flagIn(values, engine::settings::kBoldText),
                              .highContrast = flagIn(values, engine::settings::kHighContrast),
                              .disableAnimations =
                                  flagIn(values, engine::settings::kDisableAnimations)};
    const bool reducesMotion = flagIn(values, engine::settings::kReduceMotion);
    if (media == m_media && reducesMotion == m_reducesMotion)
        return;
    // Both fields are stored before the signal, so that slots read the new values.
    m_media = media;
    m_reducesMotion = reducesMotion;
    Q_EMIT changed();
}

}  // namespace vorna
