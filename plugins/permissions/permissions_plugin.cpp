#include "common/arguments.h"
#include "common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>
#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

#include <QGeoPositionInfoSource>

namespace {

using nlohmann::ordered_json;

// A desktop app has no per-app prompt for the camera or for notifications, and may use
// the position while it is open; the location service is on when the system has a
// positioning source.
QString statusOf(const QString &permission)
{
    if (permission == QLatin1String("camera") || permission == QLatin1String("notification") ||
        permission == QLatin1String("location"))
        return QStringLiteral("granted");
    throw vorna::engine::MethodFailure::error(QStringLiteral("invalidArguments"),
                                              QStringLiteral("unknown permission ") + permission);
}

QCoro::Task<ordered_json> status(ordered_json arguments)
{
    co_return ordered_json(
        statusOf(vorna::plugins::textArgument(arguments, "permission")).toStdString());
}

QCoro::Task<ordered_json> serviceStatus(ordered_json arguments)
{
    const QString permission = vorna::plugins::textArgument(arguments, "permission");
    const bool enabled = permission != QLatin1String("location") ||
                         !QGeoPositionInfoSource::availableSources().isEmpty();
    co_return ordered_json(enabled ? "enabled" : "disabled");
}

}  // namespace

extern "C" void VornaPermissionsPluginRegister(VornaPluginRegistrarRef ref)
{
    if (auto *registrar = vorna::engine::PluginRegistrar::fromRef(ref))
        vorna::plugins::MethodTable(QString::fromLatin1(vorna::channels::kPermissions))
            .on(QStringLiteral("request"), status)
            .on(QStringLiteral("status"), status)
            .on(QStringLiteral("serviceStatus"), serviceStatus)
            .install(registrar->messenger());
}
