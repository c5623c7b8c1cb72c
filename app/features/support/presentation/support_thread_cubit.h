#pragma once

#include "features/support/api/support_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace vorna {

struct SupportThreadState final
{
    // The first load, or a retry, is running.
    bool loading = true;
    // The code of the last failed load (errorCodeOf).
    std::optional<QString> errorCode{};
    // Oldest first, in the server's order.
    std::vector<SupportMessageModel> messages{};
    bool sending = false;
    // Goes up each time the messages change, so the page scrolls to the newest.
    int revision = 0;

    bool operator==(const SupportThreadState &) const = default;
};

// What a send ended with, for the composer: sent (the field empties), nothing sent (blank
// or another send under way), or failed with the code the snack shows.
struct SupportSendOutcome final
{
    bool sent = false;
    std::optional<QString> failureCode{};
};

// One thread's chat: the first load, a poll every 5 seconds past the memory cache while the
// page is open, and sends one at a time. A poll shows what it got when the count or the
// newest message differs from what is shown; a poll or load begun before the latest send
// began or ended is dropped, so it cannot take away a message just sent. One poll runs at a
// time, and one begun before the latest load began or ended is dropped too.
class SupportThreadCubit final : public Cubit<SupportThreadState>
{
public:
    static constexpr std::chrono::milliseconds kPollPeriod{5'000};

    explicit SupportThreadCubit(QString threadId, SupportRepository repository = {});
    ~SupportThreadCubit() override;

    const QString &threadId() const { return m_threadId; }
    const SupportRepository &repository() const { return m_repository; }

    // The first load and the retry.
    void load();
    // Starts the poll timer; the page calls it when it opens.
    void startPolling();
    void stopPolling();
    bool polling() const { return m_pollTimer != 0; }
    // One tick of the poll.
    QCoro::Task<void> poll();
    // Sends text trimmed; nothing for a blank text or while a send runs.
    QCoro::Task<SupportSendOutcome> send(QString text);

private:
    QCoro::Task<void> runLoad();
    void armPoll();
    void show(std::vector<SupportMessageModel> messages);
    bool differsFromShown(const std::vector<SupportMessageModel> &received) const;

    QString m_threadId;
    SupportRepository m_repository;
    WriteIntent m_send;
    Clock::TimerId m_pollTimer = 0;
    // Goes up when a send begins and when it ends: reads begun before are stale.
    quint64 m_sendEpoch = 0;
    quint64 m_loadGeneration = 0;
    // Goes up when a load begins and when it ends: polls begun before are stale.
    quint64 m_loadEpoch = 0;
    bool m_polling = false;
};

}  // namespace vorna
