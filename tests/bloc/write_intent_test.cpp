// A write a user starts, run through WriteIntent against a small ledger that carries out
// a keyed write once per key and can lose an answer after handling the write.
#include "core/bloc/write_intent.h"
#include "core/network/shared_result.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <QObject>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace vorna::test {
namespace {

// What the ledger does with the next write that reaches it.
enum class Fate { answer, loseBefore, loseAfter, gatewayAfter, refuse, hold };

// Holds everything the fake platform knows, outside the write itself, so a test can look at it
// after the intent has taken and finished with the write object.
struct Ledger
{
    std::vector<QString> written;  // keys carried out, once each
    std::vector<QString> sentKeys;
    // Taken from the front, one for each send; once empty, each further send is answered. So a
    // single loseBefore loses the first send and lets the retry through.
    std::deque<Fate> fates;
    int readBacks = 0;
    // Unlike a fate this is not used up: each read-back fails until a test clears it.
    bool readBackFails = false;
    // Must be set before a send draws Fate::hold, since that send waits on it until the test
    // completes it.
    std::shared_ptr<SharedResult<bool>> gate;
    int keysMade = 0;
};

// Points at the ledger without owning it, so the ledger has to outlive each write and the copies
// made of it.
struct LedgerWrite
{
    using Value = QString;

    Ledger *ledger;
    QString amount;

    QString figures() const { return amount; }
    // Ignores the time and numbers the keys instead: the first is k1, the next k2. The keys in
    // sentKeys therefore show whether a retry kept its key or made a new one.
    QString keyAt(const QDateTime &) const { return QStringLiteral("k%1").arg(++ledger->keysMade); }
    // The order decides what each fate means: refuse and loseBefore throw before the key is
    // written, loseAfter and gatewayAfter throw once it is, so the caller sees a failure for a
    // write that was carried out.
    QCoro::Task<QString> send(WriteAttempt attempt) const
    {
        // Copied into the coroutine's own frame, because the write object may be gone by the time
        // a held send resumes.
        Ledger *target = ledger;
        target->sentKeys.push_back(attempt.key);
        const Fate fate = target->fates.empty() ? Fate::answer : target->fates.front();
        if (!target->fates.empty())
            target->fates.pop_front();
        if (fate == Fate::hold) {
            SharedAwaiter<bool> opened{target->gate};
            co_await opened;
        }
        if (fate == Fate::refuse)
            throw ApiException(409, QStringLiteral("orderInvalidTransition"), {});
        if (fate == Fate::loseBefore)
            throw ApiException(0, QStringLiteral("networkError"), {});
        // A key already in the list is not added again, so sending k1 twice leaves one entry.
        if (!std::ranges::count(target->written, attempt.key))
            target->written.push_back(attempt.key);
        if (fate == Fate::loseAfter)
            throw ApiException(0, QStringLiteral("networkError"), {});
        if (fate == Fate::gatewayAfter)
            throw ApiException(504, QStringLiteral("unknown"), {});
        co_return attempt.key;
    }
    // Has three outcomes: the key if it was carried out, nullopt if it was not, and an exception
    // if the ledger cannot be read. The attempt is counted before it can fail.
    QCoro::Task<std::optional<QString>> readBack(WriteAttempt attempt) const
    {
        Ledger *target = ledger;
        ++target->readBacks;
        if (target->readBackFails)
            throw ApiException(0, QStringLiteral("networkError"), {});
        co_return std::ranges::count(target->written, attempt.key)
            ? std::optional<QString>(attempt.key)
            : std::nullopt;
    }
};

// The same write where nothing can be read back (an SMS, a login).
struct BlindWrite
{
    using Value = QString;

    LedgerWrite write;

    QString figures() const { return write.figures(); }
    QString keyAt(const QDateTime &utc) const { return write.keyAt(utc); }
    QCoro::Task<QString> send(WriteAttempt attempt) const { return write.send(attempt); }
};

class WriteIntentTest : public ::testing::Test
{
protected:
    template <typename Write> WriteResult<QString> press(Write write)
    {
        return runTask(m_intent.run(Owner(&m_owner), std::move(write)));
    }
    LedgerWrite write(const char *amount = "1250")
    {
        return {&m_ledger, QString::fromLatin1(amount)};
    }

    QObject m_owner;
    Ledger m_ledger;
    std::vector<WritePhase> m_phases;
    // Declared last and so destroyed first, while the list its callback writes to and the ledger
    // still exist.
    WriteIntent m_intent{[this](WritePhase phase) { m_phases.push_back(phase); }};
};

TEST_F(WriteIntentTest, AnUnknownOutcomeIsReadBackBeforeAnythingIsSentAgain)
{
    const struct
    {
        const char *name;
        std::deque<Fate> fates;
        bool readBackFails;
        // Its length also sets how many times the loop presses.
        std::vector<WriteEnd> ends;  // of each press
        std::vector<QString> sentKeys;
        int readBacks;
    } cases[] = {
        {"answered", {Fate::answer}, false, {WriteEnd::done}, {"k1"}, 0},
        {"lost after handling", {Fate::loseAfter}, false, {WriteEnd::foundDone}, {"k1"}, 1},
        {"gateway after handling", {Fate::gatewayAfter}, false, {WriteEnd::foundDone}, {"k1"}, 1},
        {"lost before handling, pressed again",
         {Fate::loseBefore},
         false,
         {WriteEnd::notDone, WriteEnd::done},
         {"k1", "k1"},
         2},
        {"refused, pressed again",
         {Fate::refuse},
         false,
         {WriteEnd::refused, WriteEnd::done},
         {"k1", "k2"},
         0},
        {"lost and unreadable, pressed again",
         {Fate::loseAfter},
         true,
         {WriteEnd::unverified, WriteEnd::unverified},
         {"k1"},
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so keys restart at k1 while the intent itself carries over from case
        // to case. The unreadable case must stay last: its pending attempt is what the check after
        // the loop finds.
        m_ledger = Ledger{};
        m_ledger.fates = c.fates;
        m_ledger.readBackFails = c.readBackFails;
        std::vector<WriteEnd> ends;
        for (std::size_t i = 0; i < c.ends.size(); ++i)
            ends.push_back(press(write()).end);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(m_ledger.sentKeys, c.sentKeys);
        EXPECT_EQ(m_ledger.readBacks, c.readBacks);
        EXPECT_LE(m_ledger.written.size(), 1u);
        EXPECT_FALSE(m_intent.running());
    }
    // Once the platform can be read again, the unreadable attempt is found, not sent again.
    m_ledger.readBackFails = false;
    // The ledger did write k1 before losing the answer, so one working read-back settles the
    // attempt.
    EXPECT_EQ(press(write()).end, WriteEnd::foundDone);
    EXPECT_EQ(m_ledger.sentKeys, std::vector<QString>{"k1"});
}

TEST_F(WriteIntentTest, APressWhileItRunsDoesNothingAndTheControlIsBusyAtOnce)
{
    m_ledger.fates = {Fate::hold};
    m_ledger.gate = std::make_shared<SharedResult<bool>>();
    QCoro::Task<WriteResult<QString>> first = m_intent.run(Owner(&m_owner), write());
    EXPECT_TRUE(m_intent.running());
    EXPECT_EQ(m_phases, std::vector<WritePhase>{WritePhase::sending});
    // Ends while the first write is still held at the gate; the key and phase lists checked below
    // show that it left no trace.
    EXPECT_EQ(press(write()).end, WriteEnd::busy);
    m_ledger.gate->complete(true);
    const WriteResult<QString> result = runTask(std::move(first));
    EXPECT_EQ(result.end, WriteEnd::done);
    EXPECT_EQ(result.value, QStringLiteral("k1"));
    EXPECT_EQ(m_ledger.sentKeys, std::vector<QString>{"k1"});
    EXPECT_EQ(m_phases, (std::vector<WritePhase>{WritePhase::sending, WritePhase::idle}));
}

TEST_F(WriteIntentTest, NewFiguresOrADropMakeANewKeyAndABlindRetryKeepsIt)
{
    m_ledger.fates = {Fate::loseBefore, Fate::loseBefore, Fate::loseBefore};
    EXPECT_EQ(press(write("1250")).end, WriteEnd::notDone);
    EXPECT_EQ(m_intent.pendingFigures(), QStringLiteral("1250"));
    EXPECT_EQ(press(write("900")).end, WriteEnd::notDone);
    m_intent.drop();
    EXPECT_FALSE(m_intent.pending());
    EXPECT_EQ(press(write("900")).end, WriteEnd::notDone);
    // 1250 is sent as k1, the changed figure 900 as k2, and the same 900 after the drop as k3.
    EXPECT_EQ(m_ledger.sentKeys, (std::vector<QString>{"k1", "k2", "k3"}));

    m_intent.drop();
    m_ledger = Ledger{};
    m_ledger.fates = {Fate::loseAfter};
    const WriteResult<QString> lost = press(BlindWrite{write()});
    EXPECT_EQ(lost.end, WriteEnd::unverified);
    EXPECT_EQ(lost.code(), QStringLiteral("writeUnverified"));
    // With no read-back the retry can only send k1 again; the ledger knows the key, so the write
    // is still carried out once.
    EXPECT_EQ(press(BlindWrite{write()}).end, WriteEnd::done);
    EXPECT_EQ(m_ledger.sentKeys, (std::vector<QString>{"k1", "k1"}));
    EXPECT_EQ(m_ledger.written.size(), 1u);
}

}  // namespace
}  // namespace vorna::test
