/*
 * Composes the text of an order sent by SMS and the link that opens it in a messaging app.
 * offlineOrderMessage takes the map site as an argument, which offlineOrderMapSite can supply from
 * the settings, and its result can go to smsLink as the body.
 */
#include "offline_order_message.h"

#include "core/config/dot_env.h"
#include "core/utils/get_set_storage.h"

#include <QStringList>
#include <QUrl>

namespace vorna {

namespace {

const QString kDefaultMapSite = QStringLiteral("https://maps.google.com");

}  // namespace

QString offlineOrderMapSite()
{
    const QString configured =
        DotEnv::isInitialized()
            ? DotEnv::env().value(QStringLiteral("VORNA_MAP_SITE_URL")).trimmed()
            : QString();
    // The literal text "null" counts as unset, just as a blank value does after trimming.
    return configured.isEmpty() || configured == u"null" ? kDefaultMapSite : configured;
}

QString offlineOrderMessage(const QString &locationLabel, const QString &coordinateText,
                            const AddressState &address, const QString &mapSite)
{
    QString message = QStringLiteral("Hello. I would like to order a Gas cylinder.");
    if (GetSetStorage::hasValidCoordinates(coordinateText)) {
        // Trailing slashes go first, so a site given with none, one or two ends in a single "/"
        // before the query.
        QString site = mapSite;
        while (site.endsWith(u'/'))
            site.chop(1);
        QUrl link(site + u'/');
        // The comma stays unencoded, so "12.97,77.59" goes out as q=12.97,77.59.
        link.setQuery(QStringLiteral("q=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(coordinateText, ",")));
        message += QStringLiteral("\n\nMy location: ") + link.toString(QUrl::FullyEncoded);
        // The label is left out when it only repeats coordinates or holds the failure text, in any
        // letter case.
        if (!locationLabel.isEmpty() && !locationLabel.contains(QStringLiteral("Lat:")) &&
            locationLabel.toLower() != u"failed to fetch location") {
            message += u" (" + locationLabel + u')';
        }
    } else if (!locationLabel.isEmpty()) {
        message += QStringLiteral("\n\nMy location: ") + locationLabel;
    }
    QStringList details;
    for (const QString &part : {address.addressStreet, address.addressBuilding,
                                address.addressFloor, address.addressDetails}) {
        // Skipping empty parts avoids stray commas: street "A", no building and floor "2" give "A,
        // 2".
        if (!part.isEmpty())
            details << part;
    }
    if (!details.isEmpty())
        message += QStringLiteral("\n\nAddress: ") + details.join(QStringLiteral(", "));
    message += QStringLiteral("\n\nPlease call me for confirmation.");
    return message;
}

QString smsLink(const QString &recipient, const QString *body)
{
    // A plus, digits and the usual separators stay readable; "?", "&", "#" and the rest
    // are encoded, so a phone text never adds a query key.
    QString link =
        QStringLiteral("sms:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "+-."));
    // A null body leaves the key out; an empty string still adds "?body=".
    if (body)
        link += QStringLiteral("?body=") + QString::fromLatin1(QUrl::toPercentEncoding(*body));
    return link;
}

}  // namespace vorna
