#pragma once

#include "features/admin_monitor/data/repository/admin_invoices_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <map>
#include <vector>

namespace vorna {

struct AdminInvoicesState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    // Every page read so far, in the server's order.
    std::vector<AdminInvoiceModel> invoices{};
    int page = 1;
    bool hasMore = false;
    bool loadingMore = false;
    // The invoices being marked as paid.
    QSet<QString> marking{};
    QString errorCode{};

    bool isEmpty() const { return invoices.empty(); }
    bool isLoading() const { return status == Status::initial || status == Status::loading; }
    bool operator==(const AdminInvoicesState &) const = default;
};

// The platform's invoices, 50 a page, and their record as paid. The latest load wins; a
// page read more joins the list as it stands when it arrives.
class AdminInvoicesCubit final : public Cubit<AdminInvoicesState>
{
public:
    explicit AdminInvoicesCubit(AdminInvoicesRepository repository = {});

    void load() { launch(reload()); }
    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> reload(bool fresh = false);
    // True when there was nothing to do or the next page was added; false when it failed.
    QCoro::Task<bool> loadMore();
    // POST the invoice as paid, then the list read again. While it runs the invoice is in
    // marking and a second press sends nothing; a lost answer is settled by reading the
    // invoice back.
    QCoro::Task<WriteResult<bool>> markPaid(QString id);

private:
    AdminInvoicesRepository m_repository;
    std::map<QString, WriteIntent> m_intents;
    int m_generation = 0;
};

}  // namespace vorna
