#pragma once

#include "admin_read_cubit.h"

#include "features/credit/api/credit_repository.h"

#include "core/bloc/write_intent.h"

#include <vector>

namespace vorna {

// A merchant's business summary: the record and every one of its credit accounts.
struct BusinessDetailData final
{
    AdminDealerDetail detail{};
    std::vector<CreditAccountModel> accounts{};

    // The cylinders the accounts have out, all of them summed.
    qint64 cylindersOut() const;
    // What the accounts owe: the balances of 1 rupee or more.
    qint64 outstanding() const;

    bool operator==(const BusinessDetailData &) const = default;
};

// One merchant's summary, and its suspension or reactivation.
class BusinessDetailCubit final : public AdminReadCubit<BusinessDetailData>
{
public:
    // The accounts are read this many to a page, every page.
    static constexpr int kAccountsPageSize = 50;
    // Pages read at most, against an answer that always says there is more.
    static constexpr int kAccountsPageLimit = 1000;

    explicit BusinessDetailCubit(QString dealerId, AdminOpsRepository repository = {},
                                 CreditRepository credit = {});

    const QString &dealerId() const { return m_dealerId; }

    // The record and the accounts, read side by side; either failing fails the load.
    QCoro::Task<void> reload(bool fresh = false) override;

    // POST the suspension or the reactivation, then the summary reloaded. Any 2xx answer is
    // the change made; a lost answer is settled by the record's status. The refusal's
    // error (a setup not complete) is in the result.
    QCoro::Task<WriteResult<bool>> suspend();
    QCoro::Task<WriteResult<bool>> reactivate();

private:
    static QCoro::Task<BusinessDetailData> readBoth(QCoro::Task<AdminDealerDetail> detail,
                                                    CreditRepository credit, QString dealerId);
    QCoro::Task<WriteResult<bool>> changeStatus(bool active);

    QString m_dealerId;
    CreditRepository m_credit;
    WriteIntent m_intent;
};

}  // namespace vorna
