/*
 * Keeps the reachability result fresh with a loop that feeds itself: a probe publishes its result,
 * publishing arms the pause timer, and the timer asks again. Calls on the connectivity channel
 * enter the same loop between two turns. Whoever asks through isReachable() gets the cached
 * result, joins the probe in flight or starts a new one, so one object has at most one probe
 * running.
 */
#include "vorna_connectivity.h"

#include "network_transport.h"
#include "shared_result.h"

#include "core/config/dot_env.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QPointer>

namespace vorna {

namespace {

const QString kDefaultProbe = QStringLiteral("https://www.google.com/generate_204");

// Checks the form of a change notice, not the kinds themselves; an empty list passes too.
bool isListOfKinds(const nlohmann::ordered_json &kinds)
{
    if (!kinds.is_array())
        return false;
    for (const auto &kind : kinds) {
        if (!kind.is_string())
            return false;
    }
    return true;
}

}  // namespace

VornaConnectivity::VornaConnectivity(QUrl probeAddress)
    : m_probeAddress(std::move(probeAddress))
{}

VornaConnectivity::~VornaConnectivity()
{
    if (m_nextTest)
        Clock::current().cancelTimer(*m_nextTest);
    // The handler captures this object, so it is taken off the channel before the members go.
    if (m_channel)
        m_channel->setMethodCallHandler({});
    // Another check may have been installed since; that one stays in place.
    if (ConnectivityCheck::installed() == this)
        ConnectivityCheck::install(nullptr);
}

VornaConnectivity &VornaConnectivity::install()
{
    static auto *watcher = [] {
        auto *created = new VornaConnectivity(probeAddress());
        ConnectivityCheck::install(created);
        created->start();
        return created;
    }();
    return *watcher;
}

QUrl VornaConnectivity::probeAddress()
{
    const QString key = QStringLiteral("VORNA_CONNECTIVITY_PROBE_URL");
    QString configured = qEnvironmentVariable("VORNA_CONNECTIVITY_PROBE_URL").trimmed();
    if (configured.isEmpty() && DotEnv::isInitialized())
        configured = DotEnv::env().value(key).trimmed();
    // An empty value, a bare host name without a scheme or an ftp address fails this test and
    // leads to the default probe.
    const QUrl url(configured, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == u"http" || url.scheme() == u"https"))
        return url;
    return QUrl(kDefaultProbe);
}

void VornaConnectivity::start()
{
    if (!m_channel) {
        m_channel = std::make_unique<engine::MethodChannel>(
            QString::fromLatin1(channels::kConnectivity), engine::ChannelSide::App);
        m_channel->setMethodCallHandler([this](QString method, nlohmann::ordered_json arguments) {
            return handleCall(std::move(method), std::move(arguments));
        });
    }
    test();
}

QCoro::Task<bool> VornaConnectivity::isReachable()
{
    if (const auto running = m_inFlight) {
        SharedAwaiter<bool> shared{running};
        co_return co_await shared;
    }
    // With a result from 10,000 ms, a caller at 12,499 gets the cached value and one at 12,500
    // starts a new probe.
    if (m_lastAtMs && Clock::current().monotonicMs() - *m_lastAtMs < kCacheMs)
        co_return m_last;
    const auto pending = std::make_shared<SharedResult<bool>>();
    m_inFlight = pending;
    // The object may be destroyed while the probe runs; its members are touched afterwards only if
    // it still lives, but those who joined get their answer either way.
    const QPointer<VornaConnectivity> self(this);
    const bool reachable = co_await probe(m_probeAddress);
    if (self) {
        m_last = reachable;
        m_lastAtMs = Clock::current().monotonicMs();
        // Cleared before publish(): a slot of the signal that asks again then reads the new cached
        // value instead of waiting for a result not yet completed.
        m_inFlight.reset();
        publish(reachable);
    }
    pending->complete(reachable);
    co_return reachable;
}

QCoro::Task<bool> VornaConnectivity::probe(QUrl address)
{
    try {
        NetworkTransport transport(NetworkTransport::Limits{.connect = kProbeLimit,
                                                            .send = kProbeLimit,
                                                            .receive = kProbeLimit,
                                                            .total = kProbeLimit});
        HttpRequest request;
        request.method = QByteArrayLiteral("GET");
        request.url = address;
        request.path = address.path();
        const HttpResponse response = co_await transport.send(std::move(request));
        // A 204 or a 302 counts as reachable; a 404 or 500 does not, although a server answered.
        co_return response.received() && response.status >= 200 && response.status <= 399;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<nlohmann::ordered_json> VornaConnectivity::handleCall(QString method,
                                                                  nlohmann::ordered_json arguments)
{
    if (method != u"onChanged")
        throw engine::MethodFailure::notImplemented(QString::fromLatin1(channels::kConnectivity),
                                                    method);
    if (isListOfKinds(arguments)) {
        test();
    } else {
        // A change notice that cannot be read: offline unless the last word was online,
        // then a new probe after the pause.
        if (m_published != true)
            publish(false);
        // Needed when the last word was online, since publish() was then skipped; after
        // publish(false) it merely replaces the timer just armed.
        scheduleTest();
    }
    co_return nlohmann::ordered_json();
}

QCoro::Task<void> VornaConnectivity::test()
{
    try {
        co_await isReachable();
    } catch (...) {
        // isReachable never fails; a fire-and-forget task still guards its top.
    }
}

void VornaConnectivity::publish(bool reachable)
{
    m_published = reachable;
    Q_EMIT reachabilityResult(reachable);
    scheduleTest();
}

void VornaConnectivity::scheduleTest()
{
    if (m_nextTest)
        Clock::current().cancelTimer(*m_nextTest);
    // The pause must stay longer than the cache: after 3,000 ms a 2,500 ms cache has run out, so
    // the test really probes. A cached answer publishes nothing and would not arm the next turn.
    m_nextTest = Clock::current().startTimer(kPause, [this] {
        m_nextTest.reset();
        test();
    });
}

}  // namespace vorna
