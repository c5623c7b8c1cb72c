/*
 * Turns a URI into one typed link, or into nothing when it names no known place. DeepLink::parse
 * tests the scheme and host, reduces the URI to a bare path, then tries the id prefixes, the fixed
 * paths, the page table and last the home path. The same table gives PageLink::audience its
 * answer, so a page is added in one place for both.
 */
#include "deep_link.h"

#include "core/navigation/core_routes.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <array>

namespace vorna {

namespace {

struct LinkPage
{
    QString path;
    std::optional<NotificationAudience> audience;
};

const std::array<LinkPage, 10> &linkPages()
{
    static const std::array<LinkPage, 10> pages{{
        {kLoyaltyRoute.path(), NotificationAudience::customer},
        {kReferAndEarnRoute.path(), NotificationAudience::customer},
        {kMyOrdersRoute.path(), NotificationAudience::customer},
        {kInsuranceRoute.path(), NotificationAudience::customer},
        {kSafetyRoute.path(), std::nullopt},
        {kNocPriceByLocationRoute.path(), std::nullopt},
        {kFaqRoute.path(), std::nullopt},
        {kSupportRoute.path(), std::nullopt},
        {kWhatsNewRoute.path(), std::nullopt},
        {kNotificationRoute.path(), std::nullopt},
    }};
    return pages;
}

// The id after prefix, percent-decoded, when it is valid UTF-8 and matches the id pattern.
std::optional<QString> idAfter(const QString &path, const QString &prefix)
{
    static const QRegularExpression validId(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    // parse passes the path still percent-encoded, and it is decoded once before the pattern test:
    // "a%2Fb" becomes "a/b" and is refused, while "%41b" gives "Ab".
    const QByteArray encoded = path.mid(prefix.size()).toUtf8();
    const QByteArray decoded = QByteArray::fromPercentEncoding(encoded);
    // Stateless, so a UTF-8 sequence cut short at the end counts as an error instead of waiting
    // for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString id = utf8.decode(decoded);
    if (utf8.hasError() || !validId.match(id).hasMatch())
        return std::nullopt;
    return id;
}

}  // namespace

// None has two meanings here: a listed page open to both roles, or a path that is not in the
// table. parse builds a PageLink only from listed paths.
std::optional<NotificationAudience> PageLink::audience() const
{
    for (const LinkPage &page : linkPages()) {
        if (path == page.path)
            return page.audience;
    }
    return std::nullopt;
}

std::optional<DeepLink> DeepLink::parse(const QString &uri, const Hosts &hosts)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (!url.scheme().isEmpty()) {
        if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
            return std::nullopt;
        // Lower-cased to match the configured hosts, which DeepLinkHosts also lower-cases; the
        // comparison below is exact.
        const QString host = url.host(QUrl::FullyEncoded).toLower();
        if (host.isEmpty() || (host != hosts.production && host != hosts.development))
            return std::nullopt;
    }
    const QString fragment = url.fragment(QUrl::FullyEncoded);
    QString path = fragment.startsWith(QLatin1Char('/')) ? fragment : url.path(QUrl::FullyEncoded);
    if (const qsizetype query = path.indexOf(QLatin1Char('?')); query >= 0)
        path.truncate(query);
    // Drops one trailing slash, so "/o/42/" reads as "/o/42". "/" alone is kept, and "/o/" becomes
    // "/o", which matches nothing below.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);

    const auto withId = [&path](const QString &prefix) { return idAfter(path, prefix); };
    // Once a prefix matches, a bad id ends the parse with no link; it does not fall through to the
    // later tests.
    if (path.startsWith(QLatin1String("/o/"))) {
        if (auto id = withId(QStringLiteral("/o/")))
            return DeepLink{OrderLink{*id}};
        return std::nullopt;
    }
    if (path.startsWith(QLatin1String("/claim/"))) {
        if (auto id = withId(QStringLiteral("/claim/")))
            return DeepLink{ClaimLink{*id}};
        return std::nullopt;
    }
    if (path.startsWith(QLatin1String("/r/"))) {
        if (auto code = withId(QStringLiteral("/r/")))
            return DeepLink{ReferralLink{code->toUpper()}};
        return std::nullopt;
    }
    if (path == QLatin1String("/invite"))
        return DeepLink{InviteLink{}};
    if (path == QLatin1String("/reorder"))
        return DeepLink{ReorderLink{}};
    if (path == QLatin1String("/orders"))
        return DeepLink{OrdersLink{}};
    for (const LinkPage &page : linkPages()) {
        if (path == page.path)
            return DeepLink{PageLink{path}};
    }
    if (path.isEmpty() || path == QLatin1String("/"))
        return DeepLink{HomeLink{}};
    return std::nullopt;
}

}  // namespace vorna
