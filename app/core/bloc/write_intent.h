#pragma once

#include "owner.h"

#include "core/network/api_exception.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace vorna {

// One try of an intent: the key it carries, the same for every retry, and when the intent
// first left (UTC), from which a read-back looks for what it wrote.
struct WriteAttempt final
{
    QString key;
    QDateTime startedAt;
};

enum class WriteEnd {
    done,        // the platform answered with the value
    foundDone,   // the answer was lost; reading back found the value
    refused,     // the platform refused; the intent is over
    notDone,     // the answer was lost; reading back found nothing yet
    unverified,  // the answer was lost and reading back failed: nothing was sent again
    busy,        // a press while the intent runs: nothing happened
};

template <typename T> struct WriteResult final
{
    WriteEnd end = WriteEnd::busy;
    std::optional<T> value = {};
    // The failure, for refused, notDone and unverified.
    std::optional<ApiException> error = {};

    bool written() const { return end == WriteEnd::done || end == WriteEnd::foundDone; }
    // What a page shows for an end without a value: the platform's code when it refused,
    // "writeNotDone" or "writeUnverified" when the answer was lost.
    QString code() const;
};

enum class WritePhase { idle, sending, checking };

// A write a user starts, from the first press to its final answer (docs/features.md, "Writes
// a user starts"). The holder that owns it runs every press through run(): the intent is busy
// before the first await, a press while it runs does nothing, every retry carries the same
// key, and an outcome that is unknown (ApiException::outcomeUnknown) is settled by reading
// back before anything is sent again. A change of what is written starts a new intent.
//
// Write is a small value with:
//     using Value = …;
//     QString figures() const;                    // what is written; a change makes a new key
//     QString keyAt(const QDateTime &utc) const;  // the key of a new intent ("" for none)
//     QCoro::Task<Value> send(WriteAttempt attempt) const;
// and, where the platform can be asked whether the write took place,
//     QCoro::Task<std::optional<Value>> readBack(WriteAttempt attempt) const;
class WriteIntent final
{
public:
    using PhaseListener = std::function<void(WritePhase)>;

    // The listener hears every change of phase, the first one before run() first awaits.
    explicit WriteIntent(PhaseListener listener = {});

    WritePhase phase() const { return m_phase; }
    bool running() const { return m_phase != WritePhase::idle; }
    // The try that has not reached a final answer, if any.
    const std::optional<WriteAttempt> &pending() const { return m_attempt; }
    const QString &pendingFigures() const { return m_figures; }
    // Forgets the pending try, once the platform shows it moot; not while running.
    void drop();

    // owner: the holder this intent is a member of; nothing here runs once it is gone.
    template <typename Write>
    QCoro::Task<WriteResult<typename Write::Value>> run(Owner owner, Write write);

private:
    template <typename Write>
    static constexpr bool readsBack = requires(const Write &write, WriteAttempt attempt)
    {
        write.readBack(attempt);
    };

    // Whether the attempt took place, as the platform shows it now.
    template <typename Write>
    QCoro::Task<Outcome<std::optional<typename Write::Value>>>
    checkBack(const Owner &owner, const Write &write, const WriteAttempt &attempt)
    {
        enter(WritePhase::checking);
        QCoro::Task<std::optional<typename Write::Value>> check =
            asApiFailure(write.readBack(attempt));
        return owner.attempt(std::move(check));
    }

    void enter(WritePhase phase);
    void begin(const QString &figures, WriteAttempt attempt);
    // A final answer: the intent is over.
    void settle();

    PhaseListener m_listener;
    WritePhase m_phase = WritePhase::idle;
    std::optional<WriteAttempt> m_attempt;
    QString m_figures;
    // The last try's outcome is unknown: read back before sending again.
    bool m_unsettled = false;
};

template <typename T> QString WriteResult<T>::code() const
{
    if (end == WriteEnd::notDone)
        return QStringLiteral("writeNotDone");
    if (end == WriteEnd::unverified)
        return QStringLiteral("writeUnverified");
    return error ? error->code() : QString();
}

template <typename Write>
QCoro::Task<WriteResult<typename Write::Value>> WriteIntent::run(Owner owner, Write write)
{
    using Value = typename Write::Value;
    using Result = WriteResult<Value>;
    if (running())
        co_return Result{};
    const QString figures = write.figures();
    if (!m_attempt || m_figures != figures) {
        const QDateTime now = Clock::current().now().toUTC();
        begin(figures, WriteAttempt{.key = write.keyAt(now), .startedAt = now});
    }
    const WriteAttempt attempt = *m_attempt;
    if constexpr (readsBack<Write>) {
        if (m_unsettled) {
            Outcome<std::optional<Value>> found = co_await checkBack(owner, write, attempt);
            if (!found) {
                enter(WritePhase::idle);
                co_return Result{.end = WriteEnd::unverified, .error = found.error()};
            }
            if (*found) {
                settle();
                co_return Result{.end = WriteEnd::foundDone, .value = std::move(**found)};
            }
        }
    }
    enter(WritePhase::sending);
    QCoro::Task<Value> sent = asApiFailure(write.send(attempt));
    Outcome<Value> answer = co_await owner.attempt(std::move(sent));
    if (answer) {
        settle();
        co_return Result{.end = WriteEnd::done, .value = std::move(answer).value()};
    }
    if (!answer.error().outcomeUnknown()) {
        settle();
        co_return Result{.end = WriteEnd::refused, .error = answer.error()};
    }
    const ApiException lost = answer.error();
    if constexpr (readsBack<Write>) {
        m_unsettled = true;
        Outcome<std::optional<Value>> found = co_await checkBack(owner, write, attempt);
        if (found && *found) {
            settle();
            co_return Result{.end = WriteEnd::foundDone, .value = std::move(**found)};
        }
        enter(WritePhase::idle);
        co_return Result{.end = found ? WriteEnd::notDone : WriteEnd::unverified, .error = lost};
    } else {
        // Nothing to read back: the next press sends again with the same key.
        enter(WritePhase::idle);
        co_return Result{.end = WriteEnd::unverified, .error = lost};
    }
}

}  // namespace vorna
