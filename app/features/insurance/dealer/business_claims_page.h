#pragma once

#include "business_claims_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vorna {

class BusinessClaimCardDelegate;
class ConnectivityWrapper;
class CusFilterChip;
class EmptyData;
class PagedListView;
class ReadStateView;
template <typename Row> class RowListModel;

// "Claims to verify": the claims that name the dealer, those waiting on the dealer first, each
// answered "Confirm it was ours" (after a confirmation) or "Not ours" (with a note).
class BusinessClaimsPage final : public QWidget
{
    Q_OBJECT

public:
    BusinessClaimsPage(std::unique_ptr<BusinessClaimsCubit> cubit, QWidget *parent);
    ~BusinessClaimsPage() override;

    BusinessClaimsCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_states; }
    PagedListView *list() const { return m_list; }
    BusinessClaimCardDelegate *cards() const { return m_cards; }
    CusFilterChip *waitingChip() const { return m_waiting; }
    CusFilterChip *allChip() const { return m_all; }
    // Null unless the list is empty.
    EmptyData *emptyView() const { return m_empty; }

protected:
    bool event(QEvent *event) override;

private:
    void show(const BusinessClaimsCubit::State &state);
    void act(int row, int action);
    QCoro::Task<void> confirmOurs(ClaimSummaryModel claim);
    QCoro::Task<void> dispute(ClaimSummaryModel claim);
    QCoro::Task<void> answer(QString claimId, QString decision, QString note);

    std::unique_ptr<BusinessClaimsCubit> m_cubit;
    CusFilterChip *m_waiting;
    CusFilterChip *m_all;
    PagedListView *m_list;
    RowListModel<ClaimSummaryModel> *m_rows;
    BusinessClaimCardDelegate *m_cards;
    QStackedWidget *m_content;
    ReadStateView *m_states;
    ConnectivityWrapper *m_connectivity;
    EmptyData *m_empty = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
