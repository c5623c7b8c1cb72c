/*
 * Routes links from the platform channel to the handler attached by the shell, or holds one until
 * a handler comes. onPlatformCall passes the URI to deliver, which opens outside links itself and
 * gives parsed site links to receive. All of it works on one process-wide InboxState, which has no
 * lock.
 */
#include "deep_link_inbox.h"

#include "deep_link_hosts.h"

#include "core/bloc/owner.h"
#include "core/openers/link_scope.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QUrl>

#include <memory>

namespace vorna {

namespace {

struct InboxState
{
    // Becomes null by itself when the owner is destroyed, so receive can tell that a handler is
    // stale even if detach was not called.
    QPointer<const QObject> owner;
    bool attached = false;
    DeepLinkInbox::Handler handler;
    std::optional<DeepLink> pending;
    std::unique_ptr<engine::MethodChannel> channel;
};

InboxState &inbox()
{
    static InboxState state;
    return state;
}

// Takes the URI by value so that the coroutine has its own copy while it is suspended; deliver has
// only a reference.
QCoro::Task<void> openOutside(QString uri)
{
    co_await launchLink(std::move(uri), LaunchMode::externalApplication, LinkScope::known());
}

QCoro::Task<nlohmann::ordered_json> onPlatformCall(QString method, nlohmann::ordered_json arguments)
{
    if (method != u"onLink")
        throw engine::MethodFailure::notImplemented(QString::fromLatin1(channels::kAppLinks),
                                                    method);
    // A call whose argument is not a string does nothing but still gets the empty reply.
    if (arguments.is_string())
        DeepLinkInbox::deliver(QString::fromStdString(arguments.get<std::string>()));
    co_return nlohmann::ordered_json();
}

}  // namespace

void DeepLinkInbox::listen()
{
    InboxState &state = inbox();
    // A second call keeps the channel and handler already set up.
    if (state.channel)
        return;
    state.channel = std::make_unique<engine::MethodChannel>(
        QString::fromLatin1(channels::kAppLinks), engine::ChannelSide::App);
    state.channel->setMethodCallHandler(onPlatformCall);
}

void DeepLinkInbox::deliver(const QString &uri)
{
    // Tested before the parse, which would drop a tel link because of its scheme.
    if (isExternalWidgetLink(uri)) {
        launch(openOutside(uri));
        return;
    }
    if (const std::optional<DeepLink> link = DeepLink::parse(uri, DeepLinkHosts::web()))
        receive(*link);
}

void DeepLinkInbox::receive(const DeepLink &link)
{
    if (link.is<HomeLink>())
        return;
    InboxState &state = inbox();
    // A handler whose owner is gone was not detached: it counts as none.
    if (state.attached && state.owner && state.handler) {
        // Called through a copy, since the handler may itself attach or detach and so replace
        // state.handler while it runs.
        const Handler handler = state.handler;
        handler(link);
        return;
    }
    state.pending = link;
}

void DeepLinkInbox::attach(const QObject *owner, Handler handler)
{
    InboxState &state = inbox();
    state.owner = owner;
    state.attached = true;
    state.handler = std::move(handler);
    // The pending link is taken out before the handler runs, so a nested attach cannot deliver it
    // a second time. An earlier owner's handler is replaced without a detach.
    if (std::optional<DeepLink> pending = std::exchange(state.pending, std::nullopt)) {
        const Handler current = state.handler;
        current(*pending);
    }
}

void DeepLinkInbox::detach(const QObject *owner)
{
    InboxState &state = inbox();
    // Keeps a late detach from an old owner from clearing the handler that a newer owner has
    // attached.
    if (!state.attached || state.owner != owner)
        return;
    state.owner = nullptr;
    state.attached = false;
    state.handler = {};
}

bool DeepLinkInbox::isExternalWidgetLink(const QString &uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("tel"))
        return true;
    // The empty test matters: an unset host would otherwise equal the empty host of a URL that has
    // none.
    const QString maps = DeepLinkHosts::googleMaps();
    return url.scheme() == QLatin1String("https") && !maps.isEmpty() &&
           url.host().toLower() == maps && url.path().startsWith(QLatin1String("/maps/"));
}

std::optional<DeepLink> DeepLinkInbox::pendingForTesting()
{
    return inbox().pending;
}

void DeepLinkInbox::resetForTesting()
{
    // The channel is left in place, so listen stays a no-op after a reset.
    InboxState &state = inbox();
    state.owner = nullptr;
    state.attached = false;
    state.handler = {};
    state.pending.reset();
}

}  // namespace vorna
