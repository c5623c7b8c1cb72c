#pragma once

#include "insurance_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CusButton;
class EmptyData;
class InsuranceCubit;
class ReadStateView;

// The customer's cylinder insurance: the purchase records (those of orderId first), what brand
// insurance usually covers, the claims, and "File a claim", which runs the filing pages and
// then opens the new claim's tracker.
class InsurancePage final : public QWidget
{
    Q_OBJECT

public:
    InsurancePage(std::optional<QString> orderId, std::unique_ptr<InsuranceCubit> cubit,
                  QWidget *parent);
    ~InsurancePage() override;

    InsuranceCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    // Null while nothing is loaded or nothing is on record.
    CusButton *fileClaimButton() const { return m_fileClaim; }
    EmptyData *emptyView() const { return m_empty; }
    QWidget *list() const { return m_list; }

protected:
    bool event(QEvent *event) override;

private:
    void load();
    QCoro::Task<void> refresh();
    void show(const InsuranceState &state);
    void showHome(const InsuranceHomeModel &home);
    void clearList();
    QCoro::Task<void> fileClaim();
    QCoro::Task<void> openClaim(QString claimId);

    std::optional<QString> m_orderId;
    std::unique_ptr<InsuranceCubit> m_cubit;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    QWidget *m_footer;
    CusButton *m_fileClaim = nullptr;
    EmptyData *m_empty = nullptr;
    std::vector<InsurancePolicyModel> m_policies;
    Subscription m_subscription;
};

}  // namespace vorna
