/*
 * Carries fixes from the source to the server for a set of orders. Each taken fix goes into every
 * order's buffer, then flush() sends one batch per order through sendBatch(), whose result decides
 * whether the round goes on. One subscription serves all orders, and a watchdog timer, restarted
 * by accurate fixes, reports a silent sensor. Callbacks and coroutines can resume after the object
 * is gone or its state has changed, so they check a lifetime guard, a generation number or a
 * buffer's identity first.
 */
#include "delivery_location_sharer.h"

#include "core/bloc/owner.h"
#include "core/network/api_exception.h"

#include <algorithm>

namespace vorna {

namespace {

constexpr double kSharerAccuracyLimitM = 100;
constexpr std::chrono::seconds kSharerWatchdog(90);
constexpr std::chrono::seconds kSharerRetryBackoff(10);

// These answers drop the order at once. Other statuses, such as 500, and failures without a status
// lead to a backoff and another try.
bool dropsOrderForGood(int status)
{
    return status == 403 || status == 404 || status == 409;
}

}  // namespace

DeliveryLocationSharer::DeliveryLocationSharer(std::shared_ptr<PositionSource> source,
                                               std::shared_ptr<PositionPoster> poster, Clock &clock)
    : m_source(std::move(source))
    , m_poster(std::move(poster))
    , m_clock(&clock)
{}

DeliveryLocationSharer::~DeliveryLocationSharer()
{
    cancelWatchdog();
    // A notification under way may still hold these lists, so releasing the members alone would
    // not drop the listeners.
    m_droppedOrders->clear();
    m_sensorFailingChanges->clear();
}

QStringList DeliveryLocationSharer::orderIds() const
{
    QStringList ids;
    for (const Entry &entry : m_buffers)
        ids.append(entry.orderId);
    return ids;
}

Subscription
DeliveryLocationSharer::listenDroppedOrders(std::function<void(const SharerEvent &)> listener)
{
    if (m_closed)
        return {};
    return m_droppedOrders->add(std::move(listener));
}

Subscription
DeliveryLocationSharer::listenSensorFailingChanges(std::function<void(const bool &)> listener)
{
    if (m_closed)
        return {};
    return m_sensorFailingChanges->add(std::move(listener));
}

std::shared_ptr<PositionBuffer> DeliveryLocationSharer::bufferOf(const QString &orderId) const
{
    const auto it = std::find_if(m_buffers.begin(), m_buffers.end(),
                                 [&](const Entry &entry) { return entry.orderId == orderId; });
    return it == m_buffers.end() ? nullptr : it->buffer;
}

QCoro::Task<void> DeliveryLocationSharer::setOrders(QStringList orderIds)
{
    // Going from orders A and B to B and C drops A with its unsent fixes, keeps B's buffer and
    // gives C an empty one. A repeated id adds nothing.
    std::erase_if(m_buffers, [&](const Entry &entry) { return !orderIds.contains(entry.orderId); });
    for (const QString &id : orderIds) {
        if (!bufferOf(id))
            m_buffers.push_back({id, std::make_shared<PositionBuffer>()});
    }
    if (m_buffers.empty()) {
        m_sensorFailing = false;
        co_await stopListening();
        co_return;
    }
    // While the sensor is marked as failing, subscribing again is left to retrySensor().
    if (!m_sensorFailing)
        listen();
}

void DeliveryLocationSharer::retrySensor()
{
    if (!m_buffers.empty())
        listen();
}

QCoro::Task<void> DeliveryLocationSharer::stop()
{
    m_buffers.clear();
    m_sensorFailing = false;
    co_await stopListening();
}

QCoro::Task<void> DeliveryLocationSharer::dispose()
{
    const LifetimeGuard guard = m_alive.guard();
    co_await stop();
    // The sharer may be destroyed while the subscription is being cancelled; the members below are
    // then gone.
    if (!guard)
        co_return;
    m_closed = true;
    m_droppedOrders->clear();
    m_sensorFailingChanges->clear();
}

void DeliveryLocationSharer::listen()
{
    if (m_subscription)
        return;
    // Without a last taken time the cadence accepts the first accurate fix of the new subscription
    // at once.
    m_lastTaken.reset();
    const quint64 generation = ++m_generation;
    const LifetimeGuard guard = m_alive.guard();
    m_subscription = m_source->listen({
        .onFix =
            [this, guard, generation](const GeoFix &fix) {
                if (guard)
                    onFix(generation, fix);
            },
        .onError =
            [this, guard, generation](const QString &) {
                if (guard)
                    onSensorError(generation);
            },
    });
    watchForReadings();
}

void DeliveryLocationSharer::watchForReadings()
{
    cancelWatchdog();
    const LifetimeGuard guard = m_alive.guard();
    m_watchdog = m_clock->startTimer(kSharerWatchdog, [this, guard] {
        if (!guard)
            return;
        // This timer has fired, so its id is forgotten before listeners run and can reach
        // cancelWatchdog().
        m_watchdog.reset();
        // The subscription stays open, so a later accurate fix can clear the mark and restart the
        // watchdog.
        setSensorFailing(true);
    });
}

void DeliveryLocationSharer::cancelWatchdog()
{
    if (m_watchdog)
        m_clock->cancelTimer(*m_watchdog);
    m_watchdog.reset();
}

void DeliveryLocationSharer::setSensorFailing(bool failing)
{
    if (failing == m_sensorFailing)
        return;
    m_sensorFailing = failing;
    if (!m_closed) {
        // A listener may destroy the sharer; the local pointer keeps the list alive until it has
        // notified everyone.
        const auto listeners = m_sensorFailingChanges;
        listeners->notify(failing);
    }
}

void DeliveryLocationSharer::onSensorError(quint64 generation)
{
    if (generation != m_generation || !m_subscription)
        return;
    // QCoro tasks start at once, so the subscription is already detached when the listeners hear
    // of the failure.
    launch(stopListening());
    setSensorFailing(true);
}

void DeliveryLocationSharer::onFix(quint64 generation, const GeoFix &fix)
{
    if (generation != m_generation || !m_subscription || m_buffers.empty())
        return;
    // Placed before the watchdog restart, so inaccurate fixes count as silence: 90 s of fixes with
    // an accuracy of 150 mark the sensor as failing.
    if (fix.accuracy > kSharerAccuracyLimitM)
        return;
    setSensorFailing(false);
    watchForReadings();
    const QDateTime now = m_clock->now();
    if (!m_cadence.shouldSend(m_lastTaken, now, fix.speed))
        return;
    m_lastTaken = now;
    // All buffers share this one object, and commit() later finds it by its pointer.
    const GeoFixRef taken = std::make_shared<const GeoFix>(fix);
    for (const Entry &entry : m_buffers)
        entry.buffer->append(taken);
    launch(flush());
}

QCoro::Task<void> DeliveryLocationSharer::flush()
{
    // Only one flush runs at a time, or a batch still under way would be sent twice. A fix taken
    // meanwhile asks for another round.
    if (m_flushing) {
        m_flushAgain = true;
        co_return;
    }
    m_flushing = true;
    const LifetimeGuard guard = m_alive.guard();
    try {
        bool again = true;
        while (again) {
            m_flushAgain = false;
            const QDateTime now = m_clock->now();
            if (m_backoffEnd && now < *m_backoffEnd)
                break;
            bool goOn = true;
            // The ids are a copy, because setOrders() may change m_buffers while a batch is being
            // sent; each buffer is therefore looked up again.
            for (const QString &id : orderIds()) {
                std::shared_ptr<PositionBuffer> buffer = bufferOf(id);
                if (!buffer)
                    continue;
                std::vector<GeoFixRef> batch = buffer->peekBatch(now);
                if (batch.empty())
                    continue;
                // An order gets one batch per round. With the default batch size of 20, 50 waiting
                // fixes need three rounds if none expires.
                const BatchResult result = co_await sendBatch(id, buffer, std::move(batch));
                if (result == BatchResult::ownerGone)
                    co_return;
                if (result == BatchResult::endFlush) {
                    goOn = false;
                    break;
                }
            }
            again = goOn && m_flushAgain;
        }
    } catch (...) {
        // The next taken fix starts a new flush.
    }
    // Reached after an exception too; a flag left set would block all later flushes.
    if (guard)
        m_flushing = false;
}

QCoro::Task<DeliveryLocationSharer::BatchResult>
DeliveryLocationSharer::sendBatch(QString orderId, std::shared_ptr<PositionBuffer> buffer,
                                  std::vector<GeoFixRef> batch)
{
    const LifetimeGuard guard = m_alive.guard();
    // The local pointer keeps the poster alive during the request, even if the sharer is
    // destroyed.
    const std::shared_ptr<PositionPoster> poster = m_poster;
    std::vector<GeoFix> points;
    points.reserve(batch.size());
    for (const GeoFixRef &fix : batch)
        points.push_back(*fix);
    std::optional<PositionPostResult> answer;
    std::optional<int> refusedStatus;
    try {
        QCoro::Task<PositionPostResult> post = poster->post(orderId, std::move(points));
        answer = co_await post;
    } catch (const ApiException &error) {
        refusedStatus = error.status();
    } catch (...) {
    }
    if (!guard)
        co_return BatchResult::ownerGone;
    if (answer) {
        // Fixes leave the buffer only once the post has succeeded. After a failure they stay for
        // the next try, until they are too old or pushed out.
        buffer->commit(batch);
        m_cadence = m_cadence.withServerHint(answer->intervalMs);
        m_backoffEnd.reset();
        co_return BatchResult::goOn;
    }
    if (refusedStatus && dropsOrderForGood(*refusedStatus)) {
        // Matched by buffer and not by id: if the order was removed and added again during the
        // post, its new buffer must survive this answer.
        std::erase_if(m_buffers, [&](const Entry &entry) { return entry.buffer == buffer; });
        if (!m_closed) {
            const auto listeners = m_droppedOrders;
            listeners->notify(SharerEvent{});
        }
        if (!guard)
            co_return BatchResult::ownerGone;
        if (m_buffers.empty()) {
            co_await stopListening();
            if (!guard)
                co_return BatchResult::ownerGone;
        }
        co_return BatchResult::goOn;
    }
    // A failure at 12:00:00 holds back all orders until 12:00:10. No timer is started; the first
    // fix taken after that sends again.
    m_backoffEnd = m_clock->now().addMSecs(
        std::chrono::duration_cast<std::chrono::milliseconds>(kSharerRetryBackoff).count());
    co_return BatchResult::endFlush;
}

QCoro::Task<void> DeliveryLocationSharer::stopListening()
{
    // Moved out before the await, so late callbacks are ignored at once and listen() can subscribe
    // anew while the old subscription is still being cancelled.
    std::unique_ptr<PositionSubscription> detached = std::move(m_subscription);
    m_lastTaken.reset();
    cancelWatchdog();
    if (detached)
        co_await detached->cancel();
}

}  // namespace vorna
