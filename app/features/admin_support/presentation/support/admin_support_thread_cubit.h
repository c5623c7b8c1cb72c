#pragma once

#include "features/admin_support/api/admin_support_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace vorna {

struct AdminSupportThreadState final
{
    // A full load is running.
    bool loading = true;
    // The code of the last failed load (errorCodeOf); cleared by a load that succeeds.
    std::optional<QString> errorCode{};
    // In the server's order.
    std::vector<SupportMessageModel> messages{};
    bool sending = false;
    // Goes up each time the messages change, so the page scrolls to the newest.
    int revision = 0;

    bool operator==(const AdminSupportThreadState &) const = default;
};

// What a send ended with: sent (the field empties), nothing sent (blank, or another send
// under way), or failed with the code the snack shows.
struct AdminSupportSendOutcome final
{
    bool sent = false;
    std::optional<QString> failureCode{};
};

// One conversation as the administrators see it: the load, a poll every 5 seconds past the
// memory cache while the gate allows it (the page open, in view and not minimised), and sends
// one at a time. A poll shows what it got when the count or the last message differs from
// what is shown; a poll or load begun before the latest send or load is dropped, so it can
// neither take away a message just sent nor put back an older list.
class AdminSupportThreadCubit final : public Cubit<AdminSupportThreadState>
{
public:
    static constexpr std::chrono::milliseconds kPollPeriod{5'000};
    using PollGate = std::function<bool()>;

    explicit AdminSupportThreadCubit(QString threadId, AdminSupportRepository repository = {});
    ~AdminSupportThreadCubit() override;

    const QString &threadId() const { return m_threadId; }

    void load();
    // Starts the poll timer; each tick polls only while gate (when given) says so.
    void startPolling(PollGate gate = {});
    void stopPolling();
    // One poll: nothing while a send runs.
    QCoro::Task<void> poll();
    // Sends text trimmed; nothing for a blank text or while a send runs.
    QCoro::Task<AdminSupportSendOutcome> send(QString text);

private:
    QCoro::Task<void> runLoad();
    void armPoll();
    bool differsFromShown(const std::vector<SupportMessageModel> &received) const;

    QString m_threadId;
    AdminSupportRepository m_repository;
    WriteIntent m_send;
    PollGate m_gate;
    Clock::TimerId m_pollTimer = 0;
    // Goes up when a send or a load begins and when a send ends: reads begun before are stale.
    quint64 m_epoch = 0;
    quint64 m_loadGeneration = 0;
};

}  // namespace vorna
