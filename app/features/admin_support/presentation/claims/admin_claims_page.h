#pragma once

#include "admin_claims_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vorna {

class AdminClaimCardDelegate;
class ConnectivityWrapper;
class KeyedEmptyData;
class KitText;
class PagedListView;
class ReadStateView;
template <typename Row> class RowListModel;

// "Claims": the claims under review, 20 at a time as the list nears its end, each opening its
// review; the list loads again whenever a review closes.
class AdminClaimsPage final : public QWidget
{
    Q_OBJECT

public:
    AdminClaimsPage(std::unique_ptr<AdminClaimsCubit> cubit, QWidget *parent);
    ~AdminClaimsPage() override;

    AdminClaimsCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_states; }
    PagedListView *list() const { return m_list; }
    const RowListModel<ClaimSummaryModel> &rows() const { return *m_rows; }
    bool showsEmpty() const;

private:
    void show(const AdminClaimsCubit::State &state);
    QCoro::Task<void> openClaim(QString claimId);

    std::unique_ptr<AdminClaimsCubit> m_cubit;
    PagedListView *m_list;
    RowListModel<ClaimSummaryModel> *m_rows;
    AdminClaimCardDelegate *m_cards;
    KitText *m_sub;
    QWidget *m_listPage;
    KeyedEmptyData *m_empty;
    QStackedWidget *m_content;
    ReadStateView *m_states;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
};

}  // namespace vorna
