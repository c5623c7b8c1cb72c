/*
 * Feeds the paged list with inbox pages and starts new conversations. readInboxPage() turns each
 * repository answer into the base class's page form, and a listener on the cubit's own state
 * passes the unread count on. startThread() packs its arguments into a StartThreadWrite and runs
 * it through m_start.
 */
#include "admin_support_cubit.h"

namespace vorna {

namespace {

using InboxPage = PageResult<AdminSupportThreadModel, AdminSupportInboxSummary>;

QCoro::Task<InboxPage> readInboxPage(AdminSupportRepository repository, int page, int limit)
{
    AdminSupportThreadListPage answer = co_await repository.threads(page, limit);
    InboxPage result{.items = std::move(answer.items),
                     .hasMore = answer.hasMore,
                     .page = int(answer.page)};
    // Later pages leave the count unset.
    if (page == 1)
        result.summary.unreadCount = answer.unreadCount;
    co_return result;
}

// A new conversation. The platform takes no key and answers the thread of the pair; a lost
// answer is not read back, it reports that nothing was found.
struct StartThreadWrite final
{
    using Value = QString;

    AdminSupportRepository repository;
    QString kind;
    QString targetId;

    // The line break keeps the two parts apart: kind "merchant" with id "42" gives "merchant" and
    // "42" on separate lines.
    QString figures() const { return kind + u'\n' + targetId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<QString> send(WriteAttempt) const
    {
        const AdminSupportRepository threads = repository;
        // Exactly one of the two ids is set. A kind other than "merchant" is sent with the target
        // as a user id.
        const bool merchant = kind == u"merchant";
        std::optional<QString> dealerId;
        std::optional<QString> targetUserId;
        (merchant ? dealerId : targetUserId) = targetId;
        co_return co_await threads.startThread(kind, dealerId, targetUserId);
    }
};

}  // namespace

// The base class is initialised first and is passed the repository before the member initialiser
// moves from it.
AdminSupportCubit::AdminSupportCubit(AdminSupportRepository repository, OnUnread onUnread)
    : PagedListCubit(repository, &readInboxPage, AdminSupportRepository::kThreadPageLimit)
    , m_repository(std::move(repository))
    , m_onUnread(std::move(onUnread))
{
    m_self = listen([this](const State &state) {
        // Only the step from loading to loaded counts. A further page goes from loadingMore to
        // loaded and so reports nothing.
        const bool firstPage = m_shownStatus == PagedListStatus::loading &&
                               state.status == PagedListStatus::loaded;
        // Stored after the comparison, which needs the previous status, and before the callback
        // runs.
        m_shownStatus = state.status;
        if (firstPage && state.summary.unreadCount && m_onUnread)
            m_onUnread(*state.summary.unreadCount);
    });
}

QCoro::Task<WriteResult<QString>> AdminSupportCubit::startThread(QString kind, QString targetId)
{
    const StartThreadWrite write{
        .repository = m_repository, .kind = std::move(kind), .targetId = std::move(targetId)};
    co_return co_await m_start.run(owner(), write);
}

}  // namespace vorna
