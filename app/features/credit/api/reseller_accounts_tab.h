#pragma once

#include "features/credit/api/credit_account_model.h"

#include "core/bloc/paged_list_state.h"
#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QScrollArea;
class QStackedWidget;

namespace vorna {

class CusButton;
class CusFilterChip;
class EmptyData;
class PagedListView;
class ReadStateView;
class SearchField;
template <typename Row> class RowListModel;
class CreditAccountCardDelegate;
class DealerCreditListCubit;
struct CreditListQuery;
struct CreditListTotals;

// The dealer's credit accounts: a search, the aging filters, the totals of what they select,
// the export of their statement and the accounts 20 a page, the next page asked for within
// 200 px of the end (at once when the rows do not fill the list); an account opens its page,
// and the list is read again when that page closes. A retry or a pull reads again what the
// list shows; a search or a chip keeps the filter the tab shows, also while a load runs. A
// failed further page leaves the rows as they are and is asked for again at the end. Owns its
// holder.
class ResellerAccountsTab final : public QWidget
{
    Q_OBJECT

public:
    // initialAging: the filter to open with ("all" when none is given).
    ResellerAccountsTab(QString dealerId, QString initialAging, QWidget *parent = nullptr);
    ~ResellerAccountsTab() override;

    // The open-account sheet; an opened account reads the list again.
    QCoro::Task<void> openAccount();

    DealerCreditListCubit &cubit() const { return *m_cubit; }
    SearchField *search() const { return m_search; }
    const std::vector<CusFilterChip *> &chips() const { return m_chips; }
    CusButton *exportButton() const { return m_export; }
    PagedListView *list() const { return m_list; }
    // Null unless the list loaded without accounts.
    EmptyData *emptyView() const { return m_empty; }
    QWidget *totals() const { return m_totals; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The search, the chips and the totals take their height, or at most about half the tab
    // where it is short (large text, a small window), and then scroll.
    void fitHead();
    void show(const PagedListState<CreditAccountModel, CreditListTotals> &state);
    void showEmpty(const CreditListQuery &query);
    QString searchText() const;
    void showTotals(const CreditListTotals &totals, bool lent);
    QCoro::Task<void> open(CreditAccountModel account);
    QCoro::Task<void> exportStatement();

    std::unique_ptr<DealerCreditListCubit> m_cubit;
    QWidget *m_head = nullptr;
    QScrollArea *m_headScroll = nullptr;
    SearchField *m_search;
    std::vector<CusFilterChip *> m_chips;
    QWidget *m_totals;
    CusButton *m_export;
    PagedListView *m_list;
    RowListModel<CreditAccountModel> *m_rows;
    CreditAccountCardDelegate *m_cards;
    QStackedWidget *m_content;
    ReadStateView *m_states;
    EmptyData *m_empty = nullptr;
    bool m_exporting = false;
    PagedListStatus m_shownStatus = PagedListStatus::initial;
    Subscription m_subscription;
};

}  // namespace vorna
