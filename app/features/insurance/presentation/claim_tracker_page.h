#pragma once

#include "claim_tracker_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class ClaimDocType;
class ClaimTrackerCubit;
class ConnectivityWrapper;
class CusButton;
class ReadStateView;

// Where one claim stands: its number and amount, the decision banners, its stages, the
// documents it still needs (each added after the customer's consent) and the appeal.
class ClaimTrackerPage final : public QWidget
{
    Q_OBJECT

public:
    ClaimTrackerPage(std::unique_ptr<ClaimTrackerCubit> cubit, QWidget *parent);
    ~ClaimTrackerPage() override;

    ClaimTrackerCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    QWidget *body() const { return m_body; }
    // "File an appeal" or the disabled "Appeal filed"; null when neither shows.
    CusButton *appealButton() const { return m_appeal; }

protected:
    bool event(QEvent *event) override;

private:
    void load();
    QCoro::Task<void> refresh();
    void show(const ClaimTrackerState &state);
    void showTracker(const ClaimTrackerModel &tracker);
    QCoro::Task<void> addDocument(QString docTypeKey, bool forAppeal);
    QCoro::Task<void> fileAppeal();
    QCoro::Task<void> openSupport();

    std::unique_ptr<ClaimTrackerCubit> m_cubit;
    QWidget *m_body;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    CusButton *m_appeal = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
