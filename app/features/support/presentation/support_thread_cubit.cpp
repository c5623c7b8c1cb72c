/*
 * Keeps one thread's messages current through loads, a repeating poll and sends, which can overlap
 * at every await. Each read notes the counters when it starts and compares them when its answer
 * arrives, so an outdated answer does not replace newer messages. After an await the state is read
 * again before it is changed, since another coroutine may have emitted meanwhile. Changes to the
 * messages raise the revision, which listeners can use to notice them.
 */
#include "support_thread_cubit.h"

#include "support_send_write.h"

#include "core/bloc/owner.h"

namespace vorna {

SupportThreadCubit::SupportThreadCubit(QString threadId, SupportRepository repository)
    : Cubit(SupportThreadState{})
    , m_threadId(std::move(threadId))
    , m_repository(std::move(repository))
{}

SupportThreadCubit::~SupportThreadCubit()
{
    stopPolling();
}

void SupportThreadCubit::load()
{
    launch(runLoad());
}

QCoro::Task<void> SupportThreadCubit::runLoad()
{
    const Owner owner = this->owner();
    // The latest load wins. If a retry raises the generation from 1 to 2 while the first load
    // waits, the first finds 1 != 2 and drops its answer, errors included.
    const quint64 generation = ++m_loadGeneration;
    const quint64 epoch = m_sendEpoch;
    ++m_loadEpoch;
    SupportThreadState next = state();
    next.loading = true;
    next.errorCode.reset();
    emit(next);
    const SupportRepository reads = m_repository.ownedBy(owner);
    QCoro::Task<std::vector<SupportMessageModel>> fetching =
        asApiFailure(reads.fetchMessages(m_threadId));
    auto messages = co_await owner.attempt(std::move(fetching));
    // Raised before the generation check, so a superseded load also makes the polls that began
    // during it stale.
    ++m_loadEpoch;
    if (generation != m_loadGeneration)
        co_return;
    next = state();
    next.loading = false;
    // A failed load keeps the messages already shown and only adds the error code.
    if (!messages) {
        next.errorCode = messages.error().code();
        co_return emit(std::move(next));
    }
    // A send since began or ended: its message is in what is shown, maybe not in this answer.
    if (epoch == m_sendEpoch) {
        next.messages = std::move(messages).value();
        ++next.revision;
    }
    emit(std::move(next));
}

void SupportThreadCubit::startPolling()
{
    // A timer id of 0 means no poll is armed, so a second call does not start a second timer.
    if (!m_pollTimer && !isClosed())
        armPoll();
}

void SupportThreadCubit::stopPolling()
{
    Clock::current().cancelTimer(m_pollTimer);
    // Back to 0, so startPolling can arm again. A poll already waiting for its answer is not
    // cancelled here.
    m_pollTimer = 0;
}

void SupportThreadCubit::armPoll()
{
    const LifetimeGuard alive = lifetime();
    m_pollTimer = Clock::current().startTimer(kPollPeriod, [this, alive] {
        // The guard is checked before any member is touched, since the cubit may be gone when the
        // timer fires.
        if (!alive)
            return;
        m_pollTimer = 0;
        if (isClosed())
            return;
        // A tick while a poll still runs does nothing (poll).
        armPoll();
        launch(poll());
    });
}

QCoro::Task<void> SupportThreadCubit::poll()
{
    if (state().sending || m_polling)
        co_return;
    const Owner owner = this->owner();
    const quint64 epoch = m_sendEpoch;
    const quint64 loadEpoch = m_loadEpoch;
    const SupportRepository reads = m_repository.fresh().ownedBy(owner);
    QCoro::Task<std::vector<SupportMessageModel>> fetching =
        asApiFailure(reads.fetchMessages(m_threadId));
    m_polling = true;
    auto messages = co_await owner.attempt(std::move(fetching));
    // Cleared ahead of every early return below; otherwise one failed poll would block all later
    // ones.
    m_polling = false;
    // A failed poll is silent; one begun before the latest send or load is stale.
    if (!messages || epoch != m_sendEpoch || loadEpoch != m_loadEpoch || state().sending)
        co_return;
    // An unchanged answer emits nothing, so the revision stays and the page does not scroll.
    if (!differsFromShown(*messages))
        co_return;
    show(std::move(messages).value());
}

bool SupportThreadCubit::differsFromShown(const std::vector<SupportMessageModel> &received) const
{
    const std::vector<SupportMessageModel> &shown = state().messages;
    if (received.size() != shown.size())
        return true;
    if (received.empty())
        return false;
    const SupportMessageModel &newest = received.back();
    const SupportMessageModel &shownNewest = shown.back();
    // Ids decide as soon as either side has one, and an id against none counts as a difference.
    // Text and role are compared only when both lack an id.
    if (newest.id || shownNewest.id)
        return newest.id != shownNewest.id;
    return newest.text != shownNewest.text || newest.senderRole != shownNewest.senderRole;
}

void SupportThreadCubit::show(std::vector<SupportMessageModel> messages)
{
    SupportThreadState next = state();
    next.messages = std::move(messages);
    ++next.revision;
    emit(std::move(next));
}

QCoro::Task<SupportSendOutcome> SupportThreadCubit::send(QString text)
{
    const QString trimmed = text.trimmed();
    // The default outcome has neither sent nor a failure code, which tells the caller that nothing
    // happened.
    if (trimmed.isEmpty() || state().sending || m_send.running())
        co_return SupportSendOutcome{};
    const Owner owner = this->owner();
    QStringList knownIds;
    // The ids are collected before the send, so that a read-back can tell the new message from
    // older ones with the same text.
    for (const SupportMessageModel &message : state().messages) {
        if (message.id)
            knownIds.append(*message.id);
    }
    SupportSendWrite write{.repository = m_repository,
                           .threadId = m_threadId,
                           .text = trimmed,
                           .knownIds = std::move(knownIds)};
    // Raised here and again when the send ends. From 4 it goes to 5 and then 6, so a read begun at
    // 4 before the send, or at 5 during it, is stale once the send is over.
    ++m_sendEpoch;
    SupportThreadState next = state();
    next.sending = true;
    emit(std::move(next));
    const WriteResult<SupportMessageModel> result = co_await m_send.run(owner, std::move(write));
    ++m_sendEpoch;
    next = state();
    next.sending = false;
    if (!result.written()) {
        emit(std::move(next));
        // A lost answer says whether it was checked; any refusal is the generic failure.
        const bool lost = result.end == WriteEnd::notDone || result.end == WriteEnd::unverified;
        co_return SupportSendOutcome{
            .failureCode = lost ? result.code() : QStringLiteral("somethingWentWrong")};
    }
    // Reached only for a written result, so the value is there. The message goes last as the
    // newest.
    next.messages.push_back(*result.value);
    ++next.revision;
    emit(std::move(next));
    co_return SupportSendOutcome{.sent = true};
}

}  // namespace vorna
