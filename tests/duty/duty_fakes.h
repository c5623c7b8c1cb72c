/*
 * Replaces the location pipeline's sensor, poster, consent store and permission gateway with
 * in-memory versions that a test steers through public fields and inspects through counters.
 * Readings enter through the position source and reach whoever is listening; posts are recorded
 * before they are answered, delayed or refused. Delays run on the app's clock, so a test that
 * controls the clock decides when a post ends.
 */
#pragma once

// Fakes of the sharing pipeline's ports and an order list as the server writes it.
#include "features/location_sharing/domain/consent_store.h"
#include "features/location_sharing/domain/location_gateway.h"
#include "features/location_sharing/domain/position_poster.h"
#include "features/location_sharing/domain/position_source.h"

#include "core/network/api_exception.h"
#include "core/utils/clock.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <map>
#include <optional>

namespace vorna::test {

// Readings pushed by the test; counts listens and cancels.
class FakePositionSource final : public PositionSource
{
public:
    // Keeps a plain pointer to the source, which therefore has to outlive it. The source has one
    // set of handlers, so ending an older subscription also silences a newer one.
    class Sub final : public PositionSubscription
    {
    public:
        explicit Sub(FakePositionSource *source)
            : m_source(source)
        {}
        // Dropping the subscription stops the readings too but is not counted in cancels, so a
        // test can tell it from an explicit cancel.
        ~Sub() override { m_source->m_handlers.reset(); }
        QCoro::Task<void> cancel() override
        {
            ++m_source->cancels;
            m_source->m_handlers.reset();
            co_return;
        }

    private:
        FakePositionSource *m_source;
    };

    // A second call replaces the handlers of the first.
    std::unique_ptr<PositionSubscription> listen(Handlers handlers) override
    {
        ++listens;
        m_handlers = std::move(handlers);
        return std::make_unique<Sub>(this);
    }

    bool live() const { return m_handlers.has_value(); }
    // A reading pushed while nobody listens is lost, not queued.
    void push(const GeoFix &fix)
    {
        if (m_handlers)
            m_handlers->onFix(fix);
    }
    void fail()
    {
        if (m_handlers)
            m_handlers->onError(QStringLiteral("sensor"));
    }

    int listens = 0;
    int cancels = 0;

private:
    std::optional<Handlers> m_handlers;
};

// Records every post; answers per order with a status (200 by default) after an optional
// delay on the clock.
class FakePoster final : public PositionPoster
{
public:
    struct Post
    {
        QString orderId;
        std::vector<GeoFix> fixes;
    };

    // The post is recorded first, so refused and still waiting ones are in the list as well.
    // Status and delay are taken before the wait and affect this post even if the test changes
    // them meanwhile; nextHint is read after it.
    QCoro::Task<PositionPostResult> post(QString orderId, std::vector<GeoFix> fixes) override
    {
        posts.push_back({orderId, fixes});
        // The contains check keeps operator[] from adding an entry for an unknown order.
        const int status = statuses.contains(orderId) ? statuses[orderId] : 200;
        const std::chrono::milliseconds wait = delay;
        if (wait.count() > 0)
            co_await Clock::current().sleep(wait);
        if (status != 200)
            throw ApiException(status, QStringLiteral("refused"), QString());
        PositionPostResult result;
        result.intervalMs = nextHint;
        co_return result;
    }

    std::vector<Post> posts;
    std::map<QString, int> statuses;
    std::optional<qint64> nextHint;
    std::chrono::milliseconds delay{0};
};

class FakeConsentStore final : public ConsentStore
{
public:
    // Counts the lookups, so a test can see whether consent was asked for again.
    QCoro::Task<bool> hasConsented(QString userId) override
    {
        ++reads;
        co_return users.contains(userId);
    }
    QCoro::Task<void> setConsented(QString userId) override
    {
        users.insert(userId);
        co_return;
    }

    QSet<QString> users;
    int reads = 0;
};

// calls counts the two checks and the request, not the opening of settings pages.
class FakeLocationGateway final : public LocationGateway
{
public:
    QCoro::Task<bool> isLocationServiceEnabled() override
    {
        ++calls;
        co_return serviceOn;
    }
    QCoro::Task<LocationPermission> checkPermission() override
    {
        ++calls;
        co_return permission;
    }
    QCoro::Task<LocationPermission> requestPermission() override
    {
        ++calls;
        ++requests;
        // The outcome set by the test becomes the current permission, so later checks agree with
        // the answer given here.
        permission = afterRequest;
        co_return permission;
    }
    void openLocationSettings() override { ++locationSettings; }
    void openAppSettings() override { ++appSettings; }

    bool serviceOn = true;
    LocationPermission permission = LocationPermission::whileInUse;
    LocationPermission afterRequest = LocationPermission::whileInUse;
    int calls = 0;
    int requests = 0;
    int locationSettings = 0;
    int appSettings = 0;
};

// An order list page of these ids.
inline QByteArray orderIdsPage(const QStringList &ids)
{
    // Each order is out for delivery, and total equals the number of ids, so the page reads as
    // complete.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const QString &id : ids)
        items.push_back({{"_id", id.toStdString()}, {"status", "out_for_delivery"}});
    return nlohmann::ordered_json{{"items", items}, {"page", 1}, {"total", ids.size()}}
        .dump()
        .c_str();
}

}  // namespace vorna::test
