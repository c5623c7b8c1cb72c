#pragma once

#include "admin_claim_detail_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

class CusButton;
class ReadStateView;
class VornaAppBar;

// The review of one claim: its summary and status, what the customer, the merchant and an
// appeal said, each document (view, accept, ask for a replacement) and the move its stage
// allows (send to the insurer, approve or reject with a reason, record the payout, reopen for
// an appeal). Every write is the holder's; the page adds the prompts and the snack.
class AdminClaimDetailPage final : public QWidget
{
    Q_OBJECT

public:
    AdminClaimDetailPage(std::unique_ptr<AdminClaimDetailCubit> cubit, QWidget *parent);
    ~AdminClaimDetailPage() override;

    AdminClaimDetailCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_states; }
    VornaAppBar *appBar() const { return m_appBar; }
    QWidget *actionBar() const { return m_bar; }
    // The buttons the page shows now, in order: the documents' then the bar's.
    std::vector<CusButton *> buttons() const;
    CusButton *button(const QString &label) const;

    QCoro::Task<void> viewDocument(ClaimEvidenceModel evidence);
    QCoro::Task<void> acceptDocument(ClaimEvidenceModel evidence);
    QCoro::Task<void> rejectDocument(ClaimEvidenceModel evidence);
    QCoro::Task<void> decide(QString decision);
    QCoro::Task<void> sendToInsurer();
    QCoro::Task<void> recordPayout(ClaimSummaryModel claim);

private:
    void show();
    void rebuildBody(const AdminClaimDetailState &state);
    void rebuildBar(const AdminClaimDetailState &state);
    QCoro::Task<void> moveStage(ClaimRepository::StageChange change);
    void report(const ClaimWriteOutcome &outcome);

    std::unique_ptr<AdminClaimDetailCubit> m_cubit;
    VornaAppBar *m_appBar;
    QWidget *m_content;
    QVBoxLayout *m_column;
    ReadStateView *m_states;
    QWidget *m_bar;
    QVBoxLayout *m_barColumn;
    Subscription m_subscription;
};

}  // namespace vorna
