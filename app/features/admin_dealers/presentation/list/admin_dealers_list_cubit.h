#pragma once

#include "features/admin_dealers/api/admin_dealers_repository.h"

#include "core/bloc/paged_list_cubit.h"
#include "core/bloc/write_intent.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace vorna {

// The search term of the merchants' list, as typed (empty: every merchant).
struct AdminDealersQuery final
{
    QString text{};

    bool operator==(const AdminDealersQuery &) const = default;
};

// The merchants' list, 50 at a time, narrowed by a search that waits for a pause in typing.
// The latest first-page read wins: a slow answer for an older term never replaces a newer
// list, and a further page of a list read again since is dropped.
class AdminDealersListCubit final
    : public PagedListCubit<AdminDealerRow, AdminDealersRepository, AdminDealersQuery>
{
public:
    static constexpr std::chrono::milliseconds kSearchPause{300};

    explicit AdminDealersListCubit(AdminDealersRepository repository = {});
    ~AdminDealersListCubit() override;

    // Loads the first page for text once 300 ms have passed without another call.
    void search(QString text);
    // Forgets a search still waiting for its pause.
    void cancelSearch();
    // The first page for text at once, past the memory cache (Retry, pull, a returning
    // connection: the field's text).
    QCoro::Task<void> reloadFor(QString text);

    // POSTs the new merchant, then the list read again: the new id ("" for none). Busy while
    // one runs; a lost answer is settled by looking for the code in the list.
    QCoro::Task<WriteResult<QString>> create(QString code, QString displayName, QString ownerPhone);
    bool creating() const { return m_create.running(); }

    void close();

private:
    AdminDealersRepository m_dealers;
    WriteIntent m_create;
    std::optional<Clock::TimerId> m_searchTimer;
    bool m_freshReads = false;
};

}  // namespace vorna
