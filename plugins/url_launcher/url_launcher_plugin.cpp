#include "../common/arguments.h"
#include "../common/method_table.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>
#include <vorna/engine/plugin_registrar.h>
#include <vorna/plugins.h>

#include <QDesktopServices>
#include <QSet>
#include <QUrl>

namespace {

bool isWeb(const QUrl &url)
{
    return url.scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive);
}

// Links the app opens on purpose; anything else (file:, javascript:, custom handlers)
// is refused so that outside text cannot start local programs.
bool isLaunchable(const QUrl &url)
{
    static const QSet<QString> schemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
        QStringLiteral("tel"),  QStringLiteral("sms"),   QStringLiteral("whatsapp"),
    };
    if (!url.isValid() || !schemes.contains(url.scheme().toLower()))
        return false;
    return !isWeb(url) || !url.host().isEmpty();
}

QCoro::Task<nlohmann::ordered_json> canLaunch(nlohmann::ordered_json arguments)
{
    const QUrl url(vorna::plugins::textArgument(arguments, "url"), QUrl::StrictMode);
    co_return nlohmann::ordered_json(isLaunchable(url));
}

// "mode": "platformDefault" (the default), "externalApplication" or "inAppBrowserView".
// The desktop has no browser view inside the app, so that mode opens web pages in the
// system browser and, as a browser view does, fails for any other link.
QCoro::Task<nlohmann::ordered_json> launch(nlohmann::ordered_json arguments)
{
    const QUrl url(vorna::plugins::textArgument(arguments, "url"), QUrl::StrictMode);
    const std::string mode = arguments.contains("mode")
                                 ? vorna::plugins::textArgument(arguments, "mode").toStdString()
                                 : std::string("platformDefault");
    if (mode == "inAppBrowserView") {
        if (!isWeb(url))
            throw vorna::engine::MethodFailure::error(
                QStringLiteral("invalidArguments"),
                QStringLiteral("a browser view opens only http and https links"));
    } else if (mode != "platformDefault" && mode != "externalApplication") {
        throw vorna::engine::MethodFailure::error(QStringLiteral("invalidArguments"),
                                                  QStringLiteral("unknown launch mode ") +
                                                      QString::fromStdString(mode));
    }
    co_return nlohmann::ordered_json(isLaunchable(url) && QDesktopServices::openUrl(url));
}

}  // namespace

extern "C" void VornaUrlLauncherPluginRegister(VornaPluginRegistrarRef ref)
{
    auto *registrar = vorna::engine::PluginRegistrar::fromRef(ref);
    if (!registrar)
        return;
    vorna::plugins::MethodTable(QString::fromLatin1(vorna::channels::kUrlLauncher))
        .on(QStringLiteral("canLaunch"), canLaunch)
        .on(QStringLiteral("launch"), launch)
        .install(registrar->messenger());
}
