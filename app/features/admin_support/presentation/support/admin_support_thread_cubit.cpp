/*
 * Keeps one thread's messages in step with the server through three coroutines: a full load, a
 * silent timed poll and a send. They share the emitted state and two counters, m_epoch, which
 * loads and both ends of a send raise, and m_loadGeneration, which loads alone raise. A read notes
 * its counters before it suspends and compares them afterwards, so an answer overtaken by a send
 * or a newer load leaves the shown list alone. A send hands m_send a write that can post the
 * message or look for it in the thread.
 */
#include "admin_support_thread_cubit.h"

#include "core/bloc/owner.h"

#include <QStringList>

namespace vorna {

namespace {

const QString kAdminSenderRole = QStringLiteral("admin");

// A message the administrator sends, as a WriteIntent runs it. The platform takes no key: a
// lost answer is read back from the thread, where it is an administrator's message with the
// same text that the thread did not hold when the send began.
struct AdminSupportSendWrite final
{
    using Value = SupportMessageModel;

    AdminSupportRepository repository;
    QString threadId;
    QString text;
    QStringList knownIds;

    QString figures() const { return threadId + u'\n' + text; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<SupportMessageModel> send(WriteAttempt) const
    {
        const AdminSupportRepository messages = repository;
        co_return co_await messages.sendMessage(threadId, text);
    }
    QCoro::Task<std::optional<SupportMessageModel>> readBack(WriteAttempt) const
    {
        // All three are copied before the await, so the loop that runs after it reads the
        // coroutine's own frame and not the members of this struct.
        const AdminSupportRepository messages = repository.fresh();
        const QString wanted = text;
        const QStringList known = knownIds;
        const std::vector<SupportMessageModel> thread = co_await messages.messages(threadId);
        for (const SupportMessageModel &message : thread) {
            // With m2 known, a thread holding m2 and m3, both "Hello" from an administrator,
            // yields m3. A message without an id cannot be told from an older one with the same
            // text, so it does not count as found.
            if (message.senderRole == kAdminSenderRole && message.text == wanted && message.id &&
                !known.contains(*message.id))
                co_return message;
        }
        co_return std::nullopt;
    }
};

}  // namespace

AdminSupportThreadCubit::AdminSupportThreadCubit(QString threadId,
                                                 AdminSupportRepository repository)
    : Cubit(AdminSupportThreadState{})
    , m_threadId(std::move(threadId))
    , m_repository(std::move(repository))
{}

AdminSupportThreadCubit::~AdminSupportThreadCubit()
{
    stopPolling();
}

void AdminSupportThreadCubit::load()
{
    launch(runLoad());
}

QCoro::Task<void> AdminSupportThreadCubit::runLoad()
{
    const Owner owner = this->owner();
    const quint64 epoch = ++m_epoch;
    const quint64 generation = ++m_loadGeneration;
    AdminSupportThreadState next = state();
    next.loading = true;
    next.errorCode.reset();
    emit(next);
    const AdminSupportRepository reads = m_repository.ownedBy(owner);
    QCoro::Task<std::vector<SupportMessageModel>> fetching =
        asApiFailure(reads.messages(m_threadId));
    auto messages = co_await owner.attempt(std::move(fetching));
    // A newer load owns the loading flag by now; clearing it here would end the loading state
    // while that load still runs.
    if (generation != m_loadGeneration)
        co_return;
    // Read again after the await, since a send may have changed the state meanwhile. The flag is
    // cleared even when the answer is dropped below, because this is the latest load and no other
    // would clear it.
    next = state();
    next.loading = false;
    // A send began or ended since: what is shown holds its message, this answer may not.
    if (epoch != m_epoch)
        co_return emit(std::move(next));
    if (!messages) {
        next.errorCode = messages.error().code();
        co_return emit(std::move(next));
    }
    next.messages = std::move(messages).value();
    ++next.revision;
    emit(std::move(next));
}

void AdminSupportThreadCubit::startPolling(PollGate gate)
{
    m_gate = std::move(gate);
    // A second call only swaps the gate: a timer id other than 0 means a tick is already due, and
    // it keeps its time.
    if (!m_pollTimer && !isClosed())
        armPoll();
}

void AdminSupportThreadCubit::stopPolling()
{
    Clock::current().cancelTimer(m_pollTimer);
    m_pollTimer = 0;
}

void AdminSupportThreadCubit::armPoll()
{
    const LifetimeGuard alive = lifetime();
    m_pollTimer = Clock::current().startTimer(kPollPeriod, [this, alive] {
        if (!alive)
            return;
        m_pollTimer = 0;
        if (isClosed())
            return;
        // Armed again before the gate is asked, so the ticks go on while it refuses and reading
        // resumes at the first tick after it allows. The next tick does not wait for this poll's
        // answer.
        armPoll();
        if (!m_gate || m_gate())
            launch(poll());
    });
}

QCoro::Task<void> AdminSupportThreadCubit::poll()
{
    if (state().sending)
        co_return;
    const Owner owner = this->owner();
    // Noted but not raised: a poll gives way to loads and sends and must not make them stale. If
    // it notes 3 and a send then moves the epoch to 4, its answer is dropped.
    const quint64 epoch = m_epoch;
    const AdminSupportRepository reads = m_repository.fresh().ownedBy(owner);
    QCoro::Task<std::vector<SupportMessageModel>> fetching =
        asApiFailure(reads.messages(m_threadId));
    auto messages = co_await owner.attempt(std::move(fetching));
    // A failed poll is silent; one begun before the latest send or load is stale.
    if (!messages || epoch != m_epoch || state().sending)
        co_return;
    if (!differsFromShown(*messages))
        co_return;
    AdminSupportThreadState next = state();
    next.messages = std::move(messages).value();
    ++next.revision;
    emit(std::move(next));
}

bool AdminSupportThreadCubit::differsFromShown(
    const std::vector<SupportMessageModel> &received) const
{
    const std::vector<SupportMessageModel> &shown = state().messages;
    if (received.size() != shown.size())
        return true;
    // The sizes are equal here, so both lists are empty; back() below needs at least one message
    // in each.
    if (received.empty())
        return false;
    const SupportMessageModel &last = received.back();
    const SupportMessageModel &shownLast = shown.back();
    // An id on one side only also counts as a difference. Text and role decide only when neither
    // last message has an id.
    if (last.id || shownLast.id)
        return last.id != shownLast.id;
    return last.text != shownLast.text || last.senderRole != shownLast.senderRole;
}

QCoro::Task<AdminSupportSendOutcome> AdminSupportThreadCubit::send(QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || state().sending || m_send.running())
        co_return AdminSupportSendOutcome{};
    const Owner owner = this->owner();
    QStringList knownIds;
    for (const SupportMessageModel &message : state().messages) {
        if (message.id)
            knownIds.append(*message.id);
    }
    AdminSupportSendWrite write{.repository = m_repository,
                                .threadId = m_threadId,
                                .text = trimmed,
                                .knownIds = std::move(knownIds)};
    // Raised here and again after the send: the first drops reads begun before it, the second a
    // load begun while it ran.
    ++m_epoch;
    AdminSupportThreadState next = state();
    next.sending = true;
    emit(std::move(next));
    const WriteResult<SupportMessageModel> result = co_await m_send.run(owner, std::move(write));
    ++m_epoch;
    next = state();
    next.sending = false;
    if (!result.written()) {
        emit(std::move(next));
        co_return AdminSupportSendOutcome{.failureCode = result.code()};
    }
    // The stored message is appended at once, without waiting for a read. On the failure path
    // above, the list and the revision stay as they were.
    next.messages.push_back(*result.value);
    ++next.revision;
    emit(std::move(next));
    co_return AdminSupportSendOutcome{.sent = true};
}

}  // namespace vorna
