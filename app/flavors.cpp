/*
 * Works out the server addresses from the build flavour, the environment file and, in development,
 * a typed host. rawHost chooses the host, and the API and MCP addresses append their segments to
 * it. Without a host these stay empty instead of becoming a bare path.
 */
#include "flavors.h"

#include "core/config/dot_env.h"
#include "core/utils/get_set_storage.h"

namespace vorna {

namespace {

// An empty text would become "/", so callers rule that out first.
QString withTrailingSlash(const QString &text)
{
    return text.endsWith(u'/') ? text : text + u'/';
}

}  // namespace

QString toString(Flavor flavor)
{
    switch (flavor) {
    case Flavor::vornaProd:
        return QStringLiteral("Flavor.vornaProd");
    case Flavor::vornaDev:
        return QStringLiteral("Flavor.vornaDev");
    }
    return {};
}

QString F::env(const QString &key)
{
    const QString value = DotEnv::env().value(key).trimmed();
    // The word "null" in the environment file counts as no value.
    return value == QLatin1String("null") ? QString() : value;
}

QString F::prodUrlEnv()
{
    return env(QStringLiteral("VORNA_PROD_URL"));
}

QString F::devUrlEnv()
{
    return env(QStringLiteral("VORNA_DEV_URL"));
}

QString F::apiVersion()
{
    const auto &values = DotEnv::env();
    const auto it = values.constFind(QStringLiteral("API_VERSION"));
    return it == values.constEnd() ? QStringLiteral("v1") : it->trimmed();
}

std::optional<QString> F::devOverrideHost()
{
    if (currentFlavor != Flavor::vornaDev)
        return std::nullopt;
    const GetSetStorage storage;
    const QString typed = storage.getEnvConfigCustomUrl().trimmed();
    // A typed host is used only in custom mode; one left over from earlier is ignored.
    if (storage.getEnvConfigMode() != QLatin1String("custom") || typed.isEmpty())
        return std::nullopt;
    return normalizeCustomHost(typed);
}

QString F::normalizeCustomHost(const QString &typed)
{
    QString host = typed.trimmed();
    if (!host.contains(QLatin1String("://"))) {
        // The port is tested before the scheme is added, as the scheme brings a colon of its own.
        // "devbox" gains ":8443", the scheme and "/app/", while "devbox:9000" keeps its port.
        if (!host.contains(u':'))
            host += QLatin1String(":8443");
        host = QStringLiteral("http://") + host;
    }
    host = withTrailingSlash(host);
    if (!host.endsWith(QLatin1String("app/")))
        host += QLatin1String("app/");
    return host;
}

QString F::rawHost()
{
    if (const auto custom = devOverrideHost(); custom && !custom->isEmpty())
        return withTrailingSlash(*custom);
    // An unset flavour is not equal to vornaProd and so takes the development address.
    const QString host = currentFlavor == Flavor::vornaProd ? prodUrlEnv() : devUrlEnv();
    return host.isEmpty() ? QString() : withTrailingSlash(host);
}

QString F::baseUrlV2()
{
    const QString host = rawHost();
    return host.isEmpty() ? QString() : host + QLatin1String("v2/");
}

QString F::baseUrl()
{
    const QString host = rawHost();
    return host.isEmpty() ? QString() : host + apiVersion() + u'/';
}

QString F::localDevUrl()
{
    return QStringLiteral("http://") + QStringLiteral(VORNA_LOCAL_DEV_HOST) +
           QStringLiteral(":8443/app/");
}

QString F::mcpUrl()
{
    return mcpUrlFor(rawHost());
}

QString F::mcpUrlFor(const QString &host)
{
    if (host.isEmpty())
        return {};
    QString base = withTrailingSlash(host);
    // Four characters are "app/", so the slash before it stays and "mcp" takes the place of
    // "app/".
    if (base.endsWith(QLatin1String("app/")))
        base.chop(4);
    // A relative host would take the origin the app was loaded from; a desktop app has
    // none, so it stays relative.
    return base + QLatin1String("mcp");
}

QString F::applePublicRedirectHost()
{
    return {};
}

}  // namespace vorna
