/*
 * Answers "getLocalTimezone" with the id that Qt reports for the system, such as "Europe/Berlin",
 * asking again on each call.
 */
#include "../common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>
#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace {

// The IANA name of the system's time zone.
QCoro::Task<nlohmann::ordered_json> localTimezone(nlohmann::ordered_json)
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    // An empty id becomes a failure, so the app never receives an empty name.
    if (id.isEmpty())
        throw vorna::engine::MethodFailure::error(
            QStringLiteral("unavailable"), QStringLiteral("the system time zone has no name"));
    co_return nlohmann::ordered_json(id.toStdString());
}

}  // namespace

// The handler is a free function without state, so there is no plugin object for the registrar to
// keep.
extern "C" void VornaLocalTimezonePluginRegister(VornaPluginRegistrarRef ref)
{
    if (auto *registrar = vorna::engine::PluginRegistrar::fromRef(ref))
        vorna::plugins::MethodTable(QString::fromLatin1(vorna::channels::kLocalTimezone))
            .on(QStringLiteral("getLocalTimezone"), localTimezone)
            .install(registrar->messenger());
}
