#pragma once

#include "stock_entry_draft.h"
#include "stock_ledger_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

#include <QPointer>

#include <chrono>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CusButton;
class PagingFooter;
class ReadStateView;
class StockEntryCubit;
class StockLedgerCubit;
class StockPendingCubit;
class StockPendingReviewCard;
class StockRowColumn;
class StockTapCard;
class VornaAppBar;
class VornaIconButton;

// The dealer's Stock tab: the count per brand with a brand filter, the low-stock warning, the
// purchases from brands, the first entry that waits for approval, and the movements page by
// page. From it the dealer logs a movement and opens one to view, edit or delete it.
class StockLedgerPage final : public QWidget
{
    Q_OBJECT

public:
    // Within this of the end the next page is asked for.
    static constexpr int kLoadMoreWithinPx = 200;

    // The page owns the holders, made for the dealer of the active membership.
    StockLedgerPage(std::unique_ptr<StockLedgerCubit> ledger,
                    std::unique_ptr<StockPendingCubit> pending,
                    std::unique_ptr<StockEntryCubit> entries, QWidget *parent);
    ~StockLedgerPage() override;

    StockLedgerCubit &ledger() const { return *m_ledger; }
    StockPendingCubit &pending() const { return *m_pending; }
    VornaIconButton *logAction() const { return m_logAction; }
    ReadStateView *stateView() const { return m_state; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // Null while no entry waits.
    StockPendingReviewCard *pendingCard() const { return m_pendingCard; }
    // The filter chips in order: "All" first, then one per balance.
    const QList<QWidget *> &chips() const { return m_chips; }
    // The brand cards of the grid, in order; empty while a brand is selected.
    const QList<QWidget *> &brandCards() const { return m_brandCards; }
    // Null unless the selected brand is low.
    QWidget *lowStockBanner() const { return m_lowBanner; }
    QWidget *purchasesCard() const { return m_purchases; }
    const QList<StockTapCard *> &movementRows() const { return m_rows; }
    // The empty state's Log button; null while movements show.
    CusButton *emptyLogButton() const { return m_emptyLog; }
    VornaIconButton *brandsAction() const { return m_brandsAction; }
    // Null unless a tracked brand is selected.
    QWidget *thresholdRow() const { return m_thresholdRow; }
    PagingFooter *footer() const { return m_footer; }

    // How long a brand picker request waits for the catalogue, and then for the ledger.
    static constexpr std::chrono::seconds kPickerRequestWait{15};

    // Reloads the ledger with its filter, and the pending entries; waits for neither.
    void refreshBoth();
    // "Brands you stock"; nothing opens while the catalogue is not loaded.
    QCoro::Task<void> openBrandSettingsPicker();
    // The policy sheet of one brand (never "other").
    QCoro::Task<void> editBrandPolicy(QString brandId, QString brandName);
    QCoro::Task<void> addEntry();
    QCoro::Task<void> openEntry(StockMovementModel movement, bool readOnly);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A request made while the tab was hidden (the home asks, then shows the tab).
    void showEvent(QShowEvent *event) override;

private:
    void showPending();
    void showLedger();
    void fillLedger(const StockLedgerLoaded &ledger);
    // The ledger shown grew by a page or only its paging changed: the new rows go in after
    // the ones shown, which stay. False when it must be laid out again.
    bool extendLedger(const StockLedgerLoaded &ledger);
    void addMovementRow(const StockMovementModel &movement);
    // Shows the movement rows near the part of the ledger in view.
    void showRowsInView();
    void fillSkeleton();
    void onScroll();
    CylinderBrandModel resolveBrand(const QString &brandId, const QString &snapshot) const;
    std::vector<CylinderBrandModel> stockedBrandOptions() const;
    QCoro::Task<void> send(StockEntryDraft draft);
    // Approves or declines the pending entry id; a refusal shows its reason, and a decision
    // taken, or one made moot elsewhere, reloads both lists.
    QCoro::Task<void> decide(QString id, bool approve);
    // Tracking of brand switched on or off; a switch written reloads the tab, also once the
    // picker is closed. A refusal is shown while the picker is.
    QCoro::Task<bool> switchTracking(CylinderBrandModel brand, bool on, QPointer<QWidget> sheet);
    QCoro::Task<bool> savePolicy(QString brandId, BrandPolicyChange change);
    // Serves stockBrandPickerRequest(): the picker once the catalogue and the ledger are in,
    // or once each has been waited for kPickerRequestWait.
    QCoro::Task<void> onBrandPickerRequested();
    bool stacked() const;

    std::unique_ptr<StockLedgerCubit> m_ledger;
    std::unique_ptr<StockPendingCubit> m_pending;
    std::unique_ptr<StockEntryCubit> m_entries;
    VornaAppBar *m_appBar;
    VornaIconButton *m_logAction;
    VornaIconButton *m_brandsAction;
    QWidget *m_thresholdRow = nullptr;
    QWidget *m_pendingSection;
    QVBoxLayout *m_pendingColumn;
    StockPendingReviewCard *m_pendingCard = nullptr;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QScrollArea *m_scroll;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    QList<QWidget *> m_chips;
    QList<QWidget *> m_brandCards;
    QWidget *m_lowBanner = nullptr;
    QWidget *m_purchases = nullptr;
    QList<StockTapCard *> m_rows;
    StockRowColumn *m_movementColumn = nullptr;
    CusButton *m_emptyLog = nullptr;
    PagingFooter *m_footer = nullptr;
    bool m_loadingMore = false;
    // What the ledger content shows; none while it shows the skeleton or an error.
    std::optional<StockLedgerLoaded> m_shown;
    int m_laidOutWidth = 0;
    Subscription m_ledgerShown;
    Subscription m_pendingShown;
    Subscription m_pickerRequest;
};

}  // namespace vorna
