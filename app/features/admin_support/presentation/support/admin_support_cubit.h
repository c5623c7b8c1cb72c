#pragma once

#include "features/admin_support/api/admin_support_repository.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/bloc/subscription.h"
#include "core/bloc/write_intent.h"

#include <functional>
#include <optional>

namespace vorna {

// What the first page of the inbox tells of the whole inbox.
struct AdminSupportInboxSummary final
{
    // Of a first page only.
    std::optional<qint64> unreadCount{};

    bool operator==(const AdminSupportInboxSummary &) const = default;
};

// The support inbox, 50 threads a page, never from the memory cache. The latest load wins: a
// page of a list that was loaded again since is dropped, so a load overlapping a "Load more"
// never ends with the older list plus a page. Each first page that arrives hands its unread
// count to onUnread; further pages leave it.
class AdminSupportCubit final
    : public PagedListCubit<AdminSupportThreadModel, AdminSupportRepository, NoListQuery,
                            AdminSupportInboxSummary>
{
public:
    using OnUnread = std::function<void(qint64 count)>;

    explicit AdminSupportCubit(AdminSupportRepository repository = {}, OnUnread onUnread = {});

    // Starts a conversation of kind "merchant" with dealerId or "customer" with targetUserId:
    // its thread id. A press while a start runs sends nothing (busy).
    QCoro::Task<WriteResult<QString>> startThread(QString kind, QString targetId);

private:
    AdminSupportRepository m_repository;
    WriteIntent m_start;
    OnUnread m_onUnread;
    PagedListStatus m_shownStatus = PagedListStatus::initial;
    Subscription m_self;
};

}  // namespace vorna
