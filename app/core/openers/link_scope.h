#pragma once

#include <QCoro/QCoroTask>

#include <QString>
#include <QStringList>

class QUrl;

namespace vorna {

// How the link-opening service is asked to open a link.
enum class LaunchMode { platformDefault, inAppBrowserView, externalApplication };

// The links one call means to open: its schemes and, when set, the one host and path
// prefix of a web link; a web link without a host is none. A link outside its scope is not
// handed to the platform, so text that reaches a call cannot turn it into another kind of
// link.
struct LinkScope final
{
    QStringList schemes;
    QString host{};        // empty: any host
    QString pathPrefix{};  // empty: any path

    // http and https pages.
    static LinkScope web();
    static LinkScope phone();
    static LinkScope email();
    static LinkScope sms();
    static LinkScope whatsApp();
    // Every kind above.
    static LinkScope known();
    // Google Maps searches.
    static LinkScope mapSearch();
    // Where an update is got: a web page or the desktop's store (the Microsoft Store's
    // "ms-windows-store:" links, a Linux software centre's "appstream:" ones).
    static LinkScope storePage();

    bool admits(const QUrl &url) const;
};

// Asks the link-opening service to open url in mode: whether it opened. False without
// asking when url is no valid link or lies outside scope; a failure of the service
// reaches the caller.
QCoro::Task<bool> launchLink(QString url, LaunchMode mode, LinkScope scope);

}  // namespace vorna
