#pragma once

#include "position_buffer.h"
#include "position_poster.h"
#include "position_source.h"
#include "send_cadence.h"

#include "core/bloc/lifetime_guard.h"
#include "core/bloc/listener_list.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vorna {

// Announced each time the server refuses an order for good and the sharer drops it.
struct SharerEvent final
{
};

// Shares the device's position for a set of orders: listens to the source only while an
// order is shared, watches for a silent or failing sensor, filters and paces fixes and
// posts them in batches, backing off after failures and dropping an order the server
// refuses. Everything runs on the UI event loop.
class DeliveryLocationSharer final
{
public:
    DeliveryLocationSharer(std::shared_ptr<PositionSource> source,
                           std::shared_ptr<PositionPoster> poster, Clock &clock = Clock::current());
    ~DeliveryLocationSharer();
    DeliveryLocationSharer(const DeliveryLocationSharer &) = delete;
    DeliveryLocationSharer &operator=(const DeliveryLocationSharer &) = delete;

    // Shares exactly these orders; orders kept keep their buffered fixes.
    QCoro::Task<void> setOrders(QStringList orderIds);
    // Listens again after a sensor error, when an order is shared.
    void retrySensor();
    // Forgets every order and stops listening.
    QCoro::Task<void> stop();
    // stop(), then closes both announcements for good.
    QCoro::Task<void> dispose();

    bool sensorFailing() const { return m_sensorFailing; }
    bool listening() const { return bool(m_subscription); }
    const SendCadence &cadence() const { return m_cadence; }
    QStringList orderIds() const;

    Subscription listenDroppedOrders(std::function<void(const SharerEvent &)> listener);
    Subscription listenSensorFailingChanges(std::function<void(const bool &)> listener);

private:
    struct Entry
    {
        QString orderId;
        std::shared_ptr<PositionBuffer> buffer;
    };
    enum class BatchResult { goOn, endFlush, ownerGone };

    void listen();
    void watchForReadings();
    void cancelWatchdog();
    void onFix(quint64 generation, const GeoFix &fix);
    void onSensorError(quint64 generation);
    QCoro::Task<void> flush();
    QCoro::Task<BatchResult> sendBatch(QString orderId, std::shared_ptr<PositionBuffer> buffer,
                                       std::vector<GeoFixRef> batch);
    QCoro::Task<void> stopListening();
    void setSensorFailing(bool failing);
    std::shared_ptr<PositionBuffer> bufferOf(const QString &orderId) const;

    std::shared_ptr<PositionSource> m_source;
    std::shared_ptr<PositionPoster> m_poster;
    Clock *m_clock;

    std::vector<Entry> m_buffers;
    SendCadence m_cadence;
    std::unique_ptr<PositionSubscription> m_subscription;
    // Tells a current subscription's deliveries from those of one already detached.
    quint64 m_generation = 0;
    std::optional<QDateTime> m_lastTaken;
    std::optional<QDateTime> m_backoffEnd;
    bool m_flushing = false;
    bool m_flushAgain = false;
    bool m_sensorFailing = false;
    std::optional<Clock::TimerId> m_watchdog;
    bool m_closed = false;
    std::shared_ptr<ListenerList<SharerEvent>> m_droppedOrders =
        std::make_shared<ListenerList<SharerEvent>>();
    std::shared_ptr<ListenerList<bool>> m_sensorFailingChanges =
        std::make_shared<ListenerList<bool>>();
    AliveToken m_alive;
};

}  // namespace vorna
