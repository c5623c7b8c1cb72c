/*
 * Implements the NetworkStack interface over Qt Network and puts it in place. API requests and
 * trusted roots are passed on to sendOverQtNetwork and trustExtraRoots, while images go through an
 * access manager of their own with a disk cache. useLinkedNetworkStack registers the one static
 * instance, and registerNetworkStack is a second way to the same step.
 */
#include "qt_network_stack.h"

#include "qt_loopback_server.h"
#include "qt_transport.h"
#include "tls_roots.h"

#include "core/network/network_stack.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>

namespace vorna {

namespace {

constexpr qint64 kImageCacheBytes = 100 * 1024 * 1024;

// The process-wide client of network images, with its disk cache.
QNetworkAccessManager &imageNetwork()
{
    // Created on the first image, so the application object must exist by then. It is deleted with
    // qApp, while this pointer keeps its value, so no image may be fetched after that.
    static QNetworkAccessManager *manager = [] {
        auto *network = new QNetworkAccessManager(qApp);
        auto *cache = new QNetworkDiskCache(network);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                 QStringLiteral("/images"));
        cache->setMaximumCacheSize(kImageCacheBytes);
        network->setCache(cache);
        return network;
    }();
    return *manager;
}

class QtNetworkStack final : public NetworkStack
{
public:
    QCoro::Task<HttpResponse> send(HttpRequest request, TransportLimits limits) override
    {
        return sendOverQtNetwork(std::move(request), limits);
    }

    bool installTrustedRoots(const QString &bundleDirectory) override
    {
        return trustExtraRoots(bundleDirectory);
    }

    QObject *fetchImage(const QUrl &url, QObject *receiver,
                        std::function<void(std::optional<QByteArray>)> done) override
    {
        QNetworkRequest request(url);
        // A cached copy is preferred to the network, even though it may be stale.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        // Redirects are followed, but not from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = imageNetwork().get(request);
        // With receiver as the context, the connection ends when it is destroyed, and done is then
        // not called.
        QObject::connect(reply, &QNetworkReply::finished, receiver,
                         [reply, done = std::move(done)] {
                             // A reply must not be deleted directly inside its finished signal;
                             // the deferred deletion also leaves it readable below.
                             reply->deleteLater();
                             if (reply->error() != QNetworkReply::NoError)
                                 done(std::nullopt);
                             else
                                 done(reply->readAll());
                         });
        return reply;
    }

    std::unique_ptr<LoopbackServer> loopbackServer(QByteArray answer) override
    {
        return std::make_unique<QtLoopbackServer>(std::move(answer));
    }
};

}  // namespace

void registerNetworkStack(FeatureRegistry &)
{
    useLinkedNetworkStack();
}

void useLinkedNetworkStack()
{
    // Static, because setNetworkStack keeps only the address.
    static QtNetworkStack stack;
    setNetworkStack(stack);
}

}  // namespace vorna
