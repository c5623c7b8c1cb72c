#pragma once

#include "http_message.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace vorna {

// The time limits of one exchange (NetworkTransport's).
struct TransportLimits
{
    std::chrono::milliseconds connect{15'000};
    std::chrono::milliseconds send{15'000};
    std::chrono::milliseconds receive{30'000};
    // For the whole exchange, when set.
    std::optional<std::chrono::milliseconds> total;
};

// A one-shot HTTP listener on 127.0.0.1 at a port the system picks (LoopbackListener's).
class LoopbackServer
{
public:
    virtual ~LoopbackServer() = default;
    virtual bool start() = 0;
    virtual quint16 port() const = 0;
    virtual QCoro::Task<std::optional<QUrlQuery>> firstRequest(std::chrono::milliseconds limit) = 0;
    virtual void close() = 0;
};

// What reaches the network through Qt Network. It lives in a library of its own beside the
// app library (data/network.so), loaded once the first frame is drawn or on first use: Qt
// Network and what it loads (Kerberos, the proxy library) take milliseconds to load that the
// first frame need not pay. Used on the event loop's thread, but for installTrustedRoots.
class NetworkStack
{
public:
    virtual ~NetworkStack() = default;
    // Sends a request with the process's one connection pool (NetworkTransport::send).
    virtual QCoro::Task<HttpResponse> send(HttpRequest request, TransportLimits limits) = 0;
    // Trusts the extra roots of the bundle beside the system's (installTrustedRoots); on any
    // thread.
    virtual bool installTrustedRoots(const QString &bundleDirectory) = 0;
    // Fetches an image's bytes through the images' own disk cache and calls done with them,
    // or with none when the fetch failed, unless receiver went first. The fetch is abandoned
    // when the returned object is deleted.
    virtual QObject *fetchImage(const QUrl &url, QObject *receiver,
                                std::function<void(std::optional<QByteArray>)> done) = 0;
    // A listener that answers its first request with answer, a whole HTTP response.
    virtual std::unique_ptr<LoopbackServer> loopbackServer(QByteArray answer) = 0;
};

// The stack, loaded through the loader on the first call; null when it could not be (the
// loader said why), and the network then stays out of reach.
NetworkStack *networkStack();
// How networkStack() loads the stack: the app loads its library (main.cpp).
void setNetworkStackLoader(std::function<void()> load);
// Puts the stack in place: the library's entry, or a program that links it itself.
void setNetworkStack(NetworkStack &stack);

}  // namespace vorna
