#pragma once

#include "deep_link.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace vorna {

// Where links wait until the shell can open them: at most one pending link, handed to the
// shell's handler once it attaches; later links go to the handler at once. Process-wide.
class DeepLinkInbox final
{
public:
    using Handler = std::function<void(const DeepLink &link)>;

    // Starts listening for the links that the platform delivers while the app runs (the
    // incoming-link channel, fed by a second launch of the program). Once per process.
    static void listen();
    // Offers a link: a home link is ignored; with a handler it runs at once, else the link
    // waits, replacing an older one.
    static void receive(const DeepLink &link);
    // Makes handler, owned by owner, the handler; a pending link goes to it at once.
    static void attach(const QObject *owner, Handler handler);
    // Clears the handler when owner attached it.
    static void detach(const QObject *owner);
    // A telephone link, or an https link to the Google Maps web host under "/maps/": the
    // home-screen widgets' buttons, opened outside the app.
    static bool isExternalWidgetLink(const QString &uri);
    // What the platform delivered: an outside link opens outside, a link of the site is
    // received, anything else is dropped.
    static void deliver(const QString &uri);

    static std::optional<DeepLink> pendingForTesting();
    static void resetForTesting();
};

}  // namespace vorna
