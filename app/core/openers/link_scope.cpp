/*
 * Decides whether a link may be opened and, if so, hands it to the platform's link service over a
 * method channel. The factory methods build scopes from lower-case scheme lists and, for maps, a
 * host and a path prefix; admits tests a parsed URL against a scope, and launchLink runs that test
 * before it touches the channel.
 */
#include "core/openers/link_scope.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QUrl>

namespace vorna {

namespace {

const char *modeName(LaunchMode mode)
{
    switch (mode) {
    case LaunchMode::platformDefault:
        return "platformDefault";
    case LaunchMode::inAppBrowserView:
        return "inAppBrowserView";
    case LaunchMode::externalApplication:
        return "externalApplication";
    }
    return "platformDefault";
}

}  // namespace

LinkScope LinkScope::web()
{
    return {{QStringLiteral("http"), QStringLiteral("https")}};
}

LinkScope LinkScope::phone()
{
    return {{QStringLiteral("tel")}};
}

LinkScope LinkScope::email()
{
    return {{QStringLiteral("mailto")}};
}

LinkScope LinkScope::sms()
{
    return {{QStringLiteral("sms")}};
}

LinkScope LinkScope::whatsApp()
{
    return {{QStringLiteral("whatsapp")}};
}

LinkScope LinkScope::known()
{
    // Takes over the scheme lists only: a host or path prefix added to one of these scopes would
    // not carry over.
    return {web().schemes + phone().schemes + email().schemes + sms().schemes + whatsApp().schemes};
}

LinkScope LinkScope::storePage()
{
    return {
        {QStringLiteral("https"), QStringLiteral("ms-windows-store"), QStringLiteral("appstream")}};
}

LinkScope LinkScope::mapSearch()
{
    return {{QStringLiteral("https")},
            QStringLiteral("www.google.com"),
            QStringLiteral("/maps/search/")};
}

bool LinkScope::admits(const QUrl &url) const
{
    // The scopes spell their schemes in lower case, and contains() compares case-sensitively.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !schemes.contains(scheme))
        return false;
    // A web page lives on a host: one without any is no page.
    if ((scheme == u"http" || scheme == u"https") && url.host().isEmpty())
        return false;
    // The whole host is compared, so a subdomain of it does not match.
    if (!host.isEmpty() && url.host().compare(host, Qt::CaseInsensitive) != 0)
        return false;
    // The prefix is compared case-sensitively. When it ends in a slash it stops at a path segment:
    // "/maps/searching" does not start with "/maps/search/".
    return pathPrefix.isEmpty() || url.path().startsWith(pathPrefix);
}

QCoro::Task<bool> launchLink(QString url, LaunchMode mode, LinkScope scope)
{
    // Strict mode turns malformed text into an invalid QUrl instead of repairing it, and admits
    // refuses an invalid one.
    if (!scope.admits(QUrl(url, QUrl::StrictMode)))
        co_return false;
    const nlohmann::ordered_json arguments = {{"url", url.toStdString()}, {"mode", modeName(mode)}};
    engine::MethodChannel channel(QString::fromLatin1(channels::kUrlLauncher),
                                  engine::ChannelSide::App);
    QString method = QStringLiteral("launch");
    const nlohmann::ordered_json answer =
        co_await channel.invokeMethod(std::move(method), arguments);
    // An answer that is no boolean counts as not opened; the type is tested first because
    // get<bool>() would throw on it.
    co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace vorna
