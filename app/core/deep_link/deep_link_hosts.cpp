/*
 * Reads the web hosts from the loaded environment in the form that DeepLink::parse compares, and
 * builds links to the site from them. Nothing is cached, so each call sees the values of the
 * latest DotEnv load.
 */
#include "deep_link_hosts.h"

#include "flavors.h"

#include "core/config/dot_env.h"

namespace vorna {

namespace {

QString hostSetting(const char *key)
{
    // Tested first because DotEnv::env throws before a load; here that case reads as an unset
    // host.
    if (!DotEnv::isInitialized())
        return {};
    const QString value = DotEnv::env().value(QString::fromLatin1(key)).trimmed().toLower();
    // The word null as a value counts as unset.
    return value == QLatin1String("null") ? QString() : value;
}

}  // namespace

QString DeepLinkHosts::production()
{
    return hostSetting("WEB_HOST_PROD");
}

QString DeepLinkHosts::development()
{
    return hostSetting("WEB_HOST_DEV");
}

QString DeepLinkHosts::googleMaps()
{
    return hostSetting("GOOGLE_MAPS_WEB_HOST");
}

QString DeepLinkHosts::link(const QString &path)
{
    const bool production = F::currentFlavor == Flavor::vornaProd;
    return QStringLiteral("https://") +
           (production ? DeepLinkHosts::production() : DeepLinkHosts::development()) + path;
}

DeepLink::Hosts DeepLinkHosts::web()
{
    return {.production = production(), .development = development()};
}

}  // namespace vorna
