#pragma once

#include "core/bloc/subscription.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vorna {

class KitText;
class LedgerRowDelegate;
class LoyaltyHistoryCubit;
class PagedListView;
class ReadStateView;
struct LoyaltyLedgerItem;
template <typename Row> class RowListModel;

// The whole points ledger, twenty movements at a time, the next page read within 200 px of
// the end: three placeholder rows while the first page loads, the empty-ledger line when
// there is nothing, the error card with Retry when the first page fails.
class LoyaltyHistoryPage final : public QWidget
{
    Q_OBJECT

public:
    explicit LoyaltyHistoryPage(QWidget *parent = nullptr);
    ~LoyaltyHistoryPage() override;

    LoyaltyHistoryCubit &cubit() const { return *m_cubit; }
    PagedListView *list() const { return m_list; }
    const RowListModel<LoyaltyLedgerItem> &rows() const { return *m_rows; }
    ReadStateView *readState() const { return m_view; }
    // Shown for an empty ledger instead of the list.
    KitText *emptyText() const { return m_empty; }
    bool showsEmpty() const;

private:
    void show();

    std::unique_ptr<LoyaltyHistoryCubit> m_cubit;
    PagedListView *m_list;
    RowListModel<LoyaltyLedgerItem> *m_rows;
    LedgerRowDelegate *m_delegate;
    ReadStateView *m_view;
    KitText *m_empty;
    QStackedWidget *m_stack;
    Subscription m_subscription;
};

}  // namespace vorna
