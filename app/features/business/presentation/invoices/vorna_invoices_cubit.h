#pragma once

#include "features/business/data/repository/vorna_invoices_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

struct VornaInvoicesState final
{
    enum class Status { loading, loaded, error };

    Status status = Status::loading;
    std::vector<VornaInvoiceModel> invoices{};
    // errorCodeOf of the failed load.
    QString errorCode{};

    bool operator==(const VornaInvoicesState &) const = default;
};

// The dealer's platform invoices. Each load shows the loader again; the latest load wins.
class VornaInvoicesCubit final : public Cubit<VornaInvoicesState>
{
public:
    VornaInvoicesCubit(QString dealerId, VornaInvoicesRepository repository = {});

    const QString &dealerId() const { return m_dealerId; }
    const VornaInvoicesRepository &repository() const { return m_repository; }
    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> load(bool fresh = false);

private:
    QString m_dealerId;
    VornaInvoicesRepository m_repository;
    quint64 m_generation = 0;
};

}  // namespace vorna
