/*
 * Reads three permission statuses at once, each under a time limit. For each, settle races the
 * read against a timer over a shared SettleState, and finish keeps whichever ends first. refresh
 * waits for all three, then publishes them with one signal.
 */
#include "permission_page_notifier.h"

#include "core/bloc/owner.h"
#include "core/utils/clock.h"

#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace vorna {

namespace {

// The first of a read's answer and its time limit.
struct SettleState
{
    std::optional<PermissionStatus> value;
    bool done = false;
    std::coroutine_handle<> waiter;
    Clock::TimerId timer = 0;
};

// Later calls return at once, so a read that ends after its limit changes nothing. The waiter is
// taken out before use and resumed from the event loop, so the caller of finish completes first.
void finish(const std::shared_ptr<SettleState> &state, std::optional<PermissionStatus> value)
{
    if (state->done)
        return;
    state->done = true;
    state->value = value;
    Clock::current().cancelTimer(state->timer);
    if (const std::coroutine_handle<> waiter = std::exchange(state->waiter, {}))
        QTimer::singleShot(0, qApp, [waiter] { waiter.resume(); });
}

struct SettleAwaiter
{
    std::shared_ptr<SettleState> state;
    // True when the read has already answered; then nothing is suspended and no waiter is stored.
    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) { state->waiter = handle; }
    std::optional<PermissionStatus> await_resume() const { return state->value; }
};

// Both parameters are taken by value so they live in the coroutine's frame until the read ends,
// even after settle has returned.
QCoro::Task<void> readInto(std::shared_ptr<SettleState> state, PermissionPageNotifier::Read read)
{
    std::optional<PermissionStatus> value;
    try {
        value = co_await read();
    } catch (...) {
        value.reset();
    }
    finish(state, value);
}

PermissionPageNotifier::Reads serviceReads()
{
    return {.location = [] { return AppPermission().getLocationStatus(); },
            .notification = [] { return AppPermission().getNotificationStatus(); },
            .camera = [] { return AppPermission().getCameraStatus(); }};
}

}  // namespace

PermissionPageNotifier::PermissionPageNotifier(Reads reads, QObject *parent)
    : QObject(parent)
    , m_reads(reads.location ? std::move(reads) : serviceReads())
{}

QCoro::Task<std::optional<PermissionStatus>> PermissionPageNotifier::settle(Read read)
{
    auto state = std::make_shared<SettleState>();
    // Started before the read, so that a read answering at once finds a timer to cancel.
    state->timer = Clock::current().startTimer(kReadLimit, [state] { finish(state, std::nullopt); });
    launch(readInto(state, std::move(read)));
    SettleAwaiter settled{state};
    const std::optional<PermissionStatus> status = co_await settled;
    co_return status;
}

QCoro::Task<void> PermissionPageNotifier::refresh()
{
    const Owner owner(this);
    const quint64 ticket = ++m_ticket;
    m_loading = true;
    Q_EMIT changed();
    // All three run before the first wait, so three late reads cost about 3 seconds, not 9.
    auto location = settle(m_reads.location);
    auto notification = settle(m_reads.notification);
    auto camera = settle(m_reads.camera);
    const std::optional<PermissionStatus> locationStatus = co_await owner.call(std::move(location));
    const std::optional<PermissionStatus> notificationStatus =
        co_await owner.call(std::move(notification));
    const std::optional<PermissionStatus> cameraStatus = co_await owner.call(std::move(camera));
    // With refreshes 1 and 2 running, 1 stops here since m_ticket is 2; loading stays true until 2
    // ends.
    if (ticket != m_ticket)
        co_return;
    m_location = locationStatus;
    m_notification = notificationStatus;
    m_camera = cameraStatus;
    m_loading = false;
    Q_EMIT changed();
}

}  // namespace vorna
