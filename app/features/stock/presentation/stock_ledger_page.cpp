/*
 * Shows the dealer's stock ledger with its brand filter, balances and movements, and above it a
 * card for the first entry awaiting review. The page listens to the ledger and pending holders and
 * redraws from their states, while taps start coroutines that open a sheet, send a write and
 * report the outcome. After a successful write both holders are read again, so the new figures
 * come from the platform and not from local changes. A further page of movements is appended to
 * the rows in place; other changes rebuild the whole content.
 */
#include "stock_ledger_page.h"

#include "stock_entry_cubit.h"
#include "stock_ledger_cubit.h"
#include "stock_pending_cubit.h"
#include "stock_texts.h"
#include "widgets/brand_policy_sheet.h"
#include "widgets/brand_tracking_sheet.h"
#include "widgets/stock_entry_sheet.h"
#include "widgets/stock_row_column.h"
#include "widgets/stock_tab_cards.h"
#include "widgets/stock_threshold_row.h"

#include "features/ordering/api/brand_cubit.h"
#include "features/stock/api/stock_brand_picker_request.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/active_palette.h"
#include "core/frame/flow_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paging_footer.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace vorna {

namespace {

// Adds up the cylinder counts alone: brands with 12, 3, 4 and 5, 0, 1 give 17 full, 3 half and 5
// empty. Purchases, thresholds and the sale flags keep their defaults in the sum.
StockBrandBalanceModel allBrandsSummary(const QWidget *context,
                                        const std::vector<StockBrandBalanceModel> &balances)
{
    StockBrandBalanceModel all{.brandId = QStringLiteral("all"),
                               .brandName = l10n::stockAllBrandsTitle(context)};
    for (const StockBrandBalanceModel &balance : balances) {
        all.full += balance.full;
        all.half += balance.half;
        all.empty += balance.empty;
    }
    return all;
}

// Whichever comes first, the state or the limit, wakes the waiting coroutine once, from the
// event loop. A frame destroyed while it waits is never resumed.
struct StateWait
{
    std::coroutine_handle<> waiter{};
    bool woken = false;
};

// Holds no shared pointer: the frame keeps the wait, and a temporary that owns one in a
// co_await expression is not released reliably by every compiler.
struct StateWaitAwaiter
{
    StateWait *wait;

    // If the wake came before the wait began, the coroutine goes straight on. The timer queued by
    // wake then finds no waiter and does nothing.
    bool await_ready() const noexcept { return wait->woken; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { wait->waiter = handle; }
    void await_resume() const noexcept {}
};

// Resuming goes through a zero timer because wake may be called from inside a holder's listener.
// Resumed on the spot, the coroutine would drop its subscription while that listener is still
// running.
void wake(const std::shared_ptr<StateWait> &wait)
{
    if (wait->woken)
        return;
    wait->woken = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [wait] {
        // The handle is taken out before it is resumed, so it cannot be resumed a second time.
        if (const std::coroutine_handle<> handle = std::exchange(wait->waiter, {}))
            handle.resume();
    });
}

// Completes once reached says a state came, or after limit on the app's clock.
template <typename State, typename Holder>
QCoro::Task<void> untilState(Holder &holder, std::function<bool(const State &)> reached,
                             std::chrono::milliseconds limit)
{
    // A holder that is already there is answered at once, without a listener or a timer.
    if (reached(holder.state()))
        co_return;
    const auto wait = std::make_shared<StateWait>();
    // A frame destroyed while it waits leaves nothing to resume.
    const auto forget = qScopeGuard([wait] { wait->waiter = {}; });
    Subscription listening = holder.listen([wait, reached](const State &state) {
        if (reached(state))
            wake(wait);
    });
    // If the frame is destroyed during the wait, the cancel below is not reached. The callback may
    // then still fire, which is why it holds the shared wait and nothing of the frame; the guard
    // has emptied the waiter by then.
    const Clock::TimerId limitTimer = Clock::current().startTimer(limit, [wait] { wake(wait); });
    co_await StateWaitAwaiter{wait.get()};
    Clock::current().cancelTimer(limitTimer);
}

}  // namespace

StockLedgerPage::StockLedgerPage(std::unique_ptr<StockLedgerCubit> ledger,
                                 std::unique_ptr<StockPendingCubit> pending,
                                 std::unique_ptr<StockEntryCubit> entries, QWidget *parent)
    : QWidget(parent)
    , m_ledger(std::move(ledger))
    , m_pending(std::move(pending))
    , m_entries(std::move(entries))
    , m_appBar(new VornaAppBar(TextKey(&l10n::stockLedgerTitle), this))
    , m_logAction(new VornaIconButton({.icon = {QStringLiteral("add")},
                                       .color = ColorRole::accent,
                                       .onTap = [this] { launch(addEntry()); }}))
    , m_brandsAction(new VornaIconButton({.icon = {QStringLiteral("sell"), true},
                                          .color = ColorRole::accent,
                                          .onTap = [this] { launch(openBrandSettingsPicker()); }}))
    , m_pendingSection(new QWidget)
    , m_pendingColumn(new QVBoxLayout(m_pendingSection))
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_scroll(nullptr)
    , m_state(nullptr)
    , m_connectivity(nullptr)
{
    followLanguage(m_logAction, [action = m_logAction] {
        action->setToolTip(l10n::stockLogBtn(action));
        action->setAccessibleName(l10n::stockLogBtn(action));
    });
    followLanguage(m_brandsAction, [action = m_brandsAction] {
        action->setToolTip(l10n::stockBrandSettingsPickerTitle(action));
        action->setAccessibleName(l10n::stockBrandSettingsPickerTitle(action));
    });
    m_appBar->addAction(m_brandsAction);
    m_appBar->addAction(m_logAction);
    m_pendingColumn->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, 0);
    // Stays hidden until showPending finds an entry to show.
    m_pendingSection->hide();
    m_column->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_content->setAutoFillBackground(false);
    auto *scrolling = VornaScaffold::scrollingBody(m_content);
    // static_cast checks nothing, so this relies on scrollingBody returning a QScrollArea.
    m_scroll = static_cast<QScrollArea *>(scrolling);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    // The range counts as well as the value: new rows or a new layout can bring the end of the
    // list into reach without any scrolling.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScroll(); });
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { launch(m_ledger->load()); },
                                 .child = scrolling,
                                 .errorIcon = {QStringLiteral("error_outline"), true},
                                 .onRefresh = [this]() -> QCoro::Task<void> {
                                     // The reads are launched and not awaited, so the pull to
                                     // refresh completes at once. Progress shows through the
                                     // ledger's own loading state.
                                     refreshBoth();
                                     co_return;
                                 }});
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(m_pendingSection);
    bodyColumn->addWidget(m_state, 1);
    m_connectivity = new ConnectivityWrapper(body, {});
    auto *frame =
        new VornaScaffold({.appBar = m_appBar, .body = m_connectivity, .pattern = true}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The latch set by onScroll is released here, before the redraw, so that a scroll event caused
    // by the redraw can ask for a further page. A failed further page also arrives as loaded with
    // loadingMore false, so it releases the latch too and the page can be asked for again.
    m_ledgerShown = m_ledger->listen([this](const StockLedgerState &state) {
        if (const auto *loaded = state.as<StockLedgerLoaded>(); loaded && !loaded->loadingMore)
            m_loadingMore = false;
        showLedger();
    });
    m_pendingShown = m_pending->listen([this](const StockPendingState &) { showPending(); });
    // The catalogue is optional: where no BrandCubit is provided, resolveBrand falls back on the
    // name stored with the movement.
    if (auto *brands = ProviderScope::find<BrandCubit>(parent))
        launch(brands->loadBrands());
    // Both are drawn once by hand, as the holders' current states came before the listeners. The
    // ledger has neither loaded nor failed yet, so this puts up the skeleton.
    showLedger();
    showPending();
    launch(m_ledger->load());
    launch(m_pending->load());
    m_pickerRequest = stockBrandPickerRequest().listen([this](const bool &asked) {
        if (asked)
            launch(onBrandPickerRequested());
    });
    // A request made before the tab existed, once its first frame is up.
    QTimer::singleShot(0, this, [this] { launch(onBrandPickerRequested()); });
}

// The subscriptions go first, so that nothing emitted while the members are torn down calls back
// into a page that is partly gone.
StockLedgerPage::~StockLedgerPage()
{
    m_pickerRequest = {};
    m_ledgerShown = {};
    m_pendingShown = {};
}

bool StockLedgerPage::stacked() const
{
    return useStackedLayout(this);
}

// The two reads run independently. The ledger keeps its brand filter if it is loaded, and a
// failure of one does not hold back the other.
void StockLedgerPage::refreshBoth()
{
    launch(m_ledger->refresh());
    launch(m_pending->load());
}

void StockLedgerPage::showPending()
{
    // The old card is deleted later and not at once, since its own button may have led to this
    // call.
    if (m_pendingCard) {
        m_pendingCard->hide();
        m_pendingCard->deleteLater();
    }
    m_pendingCard = nullptr;
    const auto *loaded = m_pending->state().as<StockPendingLoaded>();
    m_pendingSection->setVisible(loaded && !loaded->isEmpty());
    if (!loaded || loaded->isEmpty())
        return;
    // Copied out of the state, because the callbacks below outlive it: the next emission replaces
    // the list. With three entries waiting, the card gets the count 3 and the first entry; the
    // others come up as the list is read again.
    const StockMovementModel first = loaded->items.front();
    const QString id = first.id;
    // From this card the entry opens for editing, whereas a row of the ledger opens read-only.
    m_pendingCard = new StockPendingReviewCard(
        int(loaded->items.size()), first, *m_pending,
        [this, id](bool approve) { launch(decide(id, approve)); },
        [this, first] { launch(openEntry(first, false)); }, this);
    m_pendingColumn->addWidget(m_pendingCard);
}

void StockLedgerPage::showLedger()
{
    const StockLedgerState &state = m_ledger->state();
    const auto *failed = state.as<StockLedgerError>();
    m_state->setError(failed ? std::optional(messageCode(failed->code, this)) : std::nullopt);
    const auto *loaded = state.as<StockLedgerLoaded>();
    // Must come before any fill: fillLedger asks m_state whether it is loading to tell the
    // skeleton from real data.
    m_state->setLoading(!loaded && !failed);
    // Tried first, because appending keeps the existing widgets while a fill replaces them all.
    if (loaded && extendLedger(*loaded)) {
        m_shown = *loaded;
        return;
    }
    // Cleared whenever the content is not a plain extension. After the skeleton or an error,
    // m_shown is empty, so the next loaded ledger is built in full and not compared with rows that
    // are no longer current.
    m_shown.reset();
    if (loaded) {
        fillLedger(*loaded);
        m_shown = *loaded;
    } else if (!failed) {
        fillSkeleton();
    }
}

// Appends to the rows on screen if the new ledger is the old one plus more at the end, and
// otherwise returns false before touching a widget. With 20 rows shown and 40 arriving, the first
// 20 must be equal and rows 20 to 39 are added. When just loadingMore changes, no row is added and
// the footer alone is updated. A new filter, new balances or a new width calls for a rebuild, as
// does an empty ledger, which has no row column to add to.
bool StockLedgerPage::extendLedger(const StockLedgerLoaded &ledger)
{
    if (!m_shown || !m_footer || m_shown->brandId != ledger.brandId ||
        m_shown->balances != ledger.balances || m_shown->items.empty() ||
        ledger.items.size() < m_shown->items.size() || m_laidOutWidth != width())
        return false;
    for (std::size_t index = 0; index < m_shown->items.size(); ++index) {
        if (!(ledger.items[index] == m_shown->items[index]))
            return false;
    }
    if (!m_movementColumn)
        return false;
    for (std::size_t index = m_shown->items.size(); index < ledger.items.size(); ++index)
        addMovementRow(ledger.items[index]);
    showRowsInView();
    m_footer->setStatus(ledger.loadingMore ? PagingFooterStatus::loading
                        : ledger.hasMore   ? PagingFooterStatus::idle
                                           : PagingFooterStatus::end);
    return true;
}

// Needs m_movementColumn to exist. The movement is captured by value, so the row can still open it
// after the ledger's state has been replaced.
void StockLedgerPage::addMovementRow(const StockMovementModel &movement)
{
    StockTapCard *row =
        stockMovementRow(this, movement, [this, movement] { launch(openEntry(movement, true)); });
    m_rows.append(row);
    m_movementColumn->add(row);
}

void StockLedgerPage::showRowsInView()
{
    if (!m_movementColumn)
        return;
    // A screen's height around what is in view, so that a quick scroll finds rows there.
    const int margin = m_scroll->viewport()->height();
    // The scroll offset measured from the top of the row column, which starts below the chips and
    // cards. With a viewport of 600, a scroll value of 1000 and the column at 400, top is 600 and
    // the band runs from 0 to 1800: the view itself, one height above it and one below.
    const int top = m_scroll->verticalScrollBar()->value() - m_movementColumn->y();
    m_movementColumn->showBand(top - margin, top + 2 * margin);
}

// Draws made-up figures through fillLedger, so the placeholder has the shape of a real ledger. It
// expects the loading flag to be set already, as that is what makes the chips and brand cards
// ignore taps.
void StockLedgerPage::fillSkeleton()
{
    std::vector<StockBrandBalanceModel> balances;
    for (int index = 0; index < 3; ++index)
        balances.push_back({.brandId = QStringLiteral("skeleton-") + QString::number(index),
                            .brandName = QStringLiteral("Brand name"),
                            .full = 12,
                            .half = 3,
                            .empty = 4});
    StockMovementModel movement{.id = QStringLiteral("skeleton"),
                                .brandId = QStringLiteral("skeleton"),
                                .brandNameSnapshot = QStringLiteral("Brand name"),
                                .qtyFull = 4,
                                .counterpartyLabel = QStringLiteral("Counterparty name"),
                                .note = QStringLiteral("A short remark line"),
                                .occurredAt = Clock::current().now()};
    StockLedgerLoaded skeleton{.items = std::vector<StockMovementModel>(5, movement),
                               .balances = balances};
    // A positive amount is needed for the purchases card to be part of the skeleton.
    skeleton.balances[0].purchaseAmount = 26;
    fillLedger(skeleton);
    // addMovementRow gives each row a tap that opens its entry, and these entries do not exist.
    for (StockTapCard *row : m_rows)
        row->setOnTap({});
    // The skeleton has items, so fillLedger has just made the footer visible.
    m_footer->hide();
}

// Rebuilds the scrolled content from nothing: filter chips, balance cards, purchases, then the
// movements and the footer. The caller sets the loading flag beforehand and m_shown afterwards.
void StockLedgerPage::fillLedger(const StockLedgerLoaded &ledger)
{
    // Read before the widgets go, so that a rebuild after a write or a resize can return to the
    // same place.
    const int keep = m_scroll->verticalScrollBar()->value();
    // Later: the chip or row that was tapped may be the one asking for this.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // The layout item does not own its widget, so the two are released separately.
        delete item;
    }
    // These point at widgets that are now on their way out. They are cleared together because the
    // parts below are created only for some ledgers, and a null is how the rest of the page knows
    // that a part is absent.
    m_chips.clear();
    m_brandCards.clear();
    m_rows.clear();
    m_lowBanner = nullptr;
    m_thresholdRow = nullptr;
    m_purchases = nullptr;
    m_emptyLog = nullptr;
    m_footer = nullptr;
    m_movementColumn = nullptr;
    // Remembered so that extendLedger and resizeEvent can tell that the content was laid out for
    // another width.
    m_laidOutWidth = width();
    // Captured by value in the callbacks: a placeholder chip stays inert even if it is tapped
    // after the real ledger has arrived.
    const bool skeleton = m_state->isLoading();
    const auto select = [this, skeleton](std::optional<QString> brandId) {
        if (!skeleton)
            launch(m_ledger->load(std::move(brandId)));
    };
    // The filter bar; its chips wrap onto further lines where the width runs out.
    auto *chipRow = new FlowRow(Spacing::s8);
    m_chips.append(stockBrandChip(l10n::adminLegalAcceptancesFilterAllLbl(this), !ledger.brandId,
                                  [select] { select(std::nullopt); }));
    for (const StockBrandBalanceModel &balance : ledger.balances) {
        const QString id = balance.brandId;
        const QString name = balance.brandName;
        // Left empty for the balance that stands for other brands, which has no policy to edit.
        std::function<void()> edit;
        if (!balance.isOther())
            edit = [this, skeleton, id, name] {
                if (!skeleton)
                    launch(editBrandPolicy(id, name));
            };
        m_chips.append(stockBrandChip(
            stockBrandLabel(this, balance), ledger.brandId && *ledger.brandId == id,
            [select, id] { select(id); }, edit));
    }
    for (QWidget *chip : m_chips)
        chipRow->add(chip);
    chipRow->add(new CusButton({.labelKey = &l10n::stockManageBrands,
                                .glyph = {QStringLiteral("sell"), true},
                                .variant = CusButtonVariant::chipAction,
                                .onPressed = [this, skeleton] {
                                    if (!skeleton)
                                        launch(openBrandSettingsPicker());
                                }}));
    m_column->addWidget(chipRow);

    const bool stack = stacked();
    const StockBrandBalanceModel *selected = ledger.selectedBalance();
    // Without a selected brand the page shows the sum and a card for each balance. With one, it
    // shows that brand's details and its threshold instead.
    if (!selected && !ledger.balances.empty()) {
        m_column->addWidget(stockBrandDetailCard(this, allBrandsSummary(this, ledger.balances),
                                                 l10n::stockAllBrandsTitle(this), stack));
        // Three hundredths of the window's width: a window of 400 gives a gap of 12.
        const int gap = qRound(window()->width() * 0.03);
        const auto edit = [this, skeleton](const QString &id, const QString &name) {
            // The grid passes back just an id and a name, so the balance for other brands is
            // recognised by its id here.
            if (!skeleton && id != QLatin1String("other"))
                launch(editBrandPolicy(id, name));
        };
        QWidget *grid = stockBrandGrid(
            this, ledger.balances, ledger.brandId, [select](const QString &id) { select(id); },
            edit, stack, gap);
        // Direct children only, so that the labels and buttons inside a card are not counted as
        // cards.
        m_brandCards = grid->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        m_column->addWidget(grid);
    }
    if (selected) {
        const QString id = selected->brandId;
        const QString name = selected->brandName;
        std::function<void()> edit;
        if (!selected->isOther())
            edit = [this, id, name] { launch(editBrandPolicy(id, name)); };
        m_column->addWidget(stockBrandDetailCard(this, *selected, std::nullopt, stack, edit));
        if (selected->isLow()) {
            m_lowBanner = stockLowBanner();
            m_column->addWidget(m_lowBanner);
        }
        if (!selected->isOther()) {
            m_thresholdRow = new StockThresholdRow(
                *selected,
                [this, id](qint64 threshold) {
                    // Only the threshold is set. As onSale stays unset, savePolicy reads the
                    // ledger again by itself.
                    return savePolicy(id, BrandPolicyChange{.lowStockThreshold = threshold});
                },
                this);
            m_column->addWidget(m_thresholdRow);
        }
    }
    qint64 purchases = 0;
    for (const StockBrandBalanceModel &balance : ledger.balances)
        purchases += balance.purchaseAmount;
    // The total covers all brands, so it is left out under a brand filter, and also when nothing
    // was bought.
    if (!ledger.brandId && purchases > 0) {
        m_purchases = stockPurchasesCard(this, ledger.balances, purchases);
        m_column->addWidget(m_purchases);
    }
    m_column->addWidget(new SectionLabel(l10n::stockLogBtn(this).toUpper()));
    // In this branch m_movementColumn stays null, which makes showRowsInView return early and
    // extendLedger refuse, so the first real movement leads to a rebuild.
    if (ledger.items.empty()) {
        m_column->addWidget(new EmptyData({.icon = {QStringLiteral("inventory_2")},
                                           .title = l10n::stockEmptyTitle(this),
                                           .subtitle = l10n::stockEmptyBody(this)}));
        m_emptyLog = new CusButton(
            {.labelKey = &l10n::stockLogBtn, .onPressed = [this] { launch(addEntry()); }});
        m_column->addWidget(m_emptyLog);
    } else {
        m_movementColumn = new StockRowColumn(Spacing::s12);
        for (const StockMovementModel &movement : ledger.items)
            addMovementRow(movement);
        m_column->addWidget(m_movementColumn);
    }
    m_footer = new PagingFooter(ledger.loadingMore ? PagingFooterStatus::loading
                                : ledger.hasMore   ? PagingFooterStatus::idle
                                                   : PagingFooterStatus::end);
    // An empty ledger already has its own message and button, so it gets no end mark.
    m_footer->setVisible(!ledger.items.empty());
    m_column->addWidget(m_footer);
    m_column->addStretch(1);
    // The bar keeps its value within its range, so an offset beyond the end of a shorter ledger
    // settles at that end.
    m_scroll->verticalScrollBar()->setValue(keep);
    // Called directly because setValue signals nothing when the value has not changed, and the new
    // rows would then wait for the next scroll.
    showRowsInView();
}

void StockLedgerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The grid's gap and stacking follow the window.
    if (m_laidOutWidth != width() && m_ledger->state().is<StockLedgerLoaded>())
        showLedger();
}

// Picks up a request made while the page was hidden, which onBrandPickerRequested left standing.
void StockLedgerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (stockBrandPickerRequest().value())
        launch(onBrandPickerRequested());
}

void StockLedgerPage::onScroll()
{
    // Comes before the returns below, since rows must follow the view even when there is nothing
    // more to load.
    showRowsInView();
    if (m_loadingMore)
        return;
    const auto *loaded = m_ledger->state().as<StockLedgerLoaded>();
    if (!loaded || !loaded->hasMore || loaded->loadingMore)
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // Asks ahead of the end. With a maximum of 2000 and kLoadMoreWithinPx at 300, the next page is
    // requested from 1700 on. A list too short to scroll has value and maximum both at 0 and
    // qualifies at once.
    if (bar->value() >= bar->maximum() - kLoadMoreWithinPx) {
        // Set before the call, because loadMore may change the state and the scroll range, and so
        // lead back here, before it returns.
        m_loadingMore = true;
        m_ledger->loadMore();
    }
}

// Prefers the catalogue's full entry for the brand. If the catalogue is not loaded or no longer
// lists the id, a brand is made from the id and the name recorded with the movement, so that an
// old entry can still be opened.
CylinderBrandModel StockLedgerPage::resolveBrand(const QString &brandId,
                                                 const QString &snapshot) const
{
    if (const auto *brands = ProviderScope::find<BrandCubit>(this);
        brands && brands->state().is<BrandLoaded>()) {
        for (const CylinderBrandModel &brand : brands->brands()) {
            if (brand.id == brandId)
                return brand;
        }
    }
    return CylinderBrandModel::named(brandId, snapshot);
}

// Offers the brands that have a balance in the loaded ledger, without the one for other brands.
// The list is empty while the ledger is loading or has failed.
std::vector<CylinderBrandModel> StockLedgerPage::stockedBrandOptions() const
{
    std::vector<CylinderBrandModel> options;
    if (const auto *loaded = m_ledger->state().as<StockLedgerLoaded>()) {
        for (const StockBrandBalanceModel &balance : loaded->balances) {
            if (!balance.isOther())
                options.push_back(CylinderBrandModel::named(balance.brandId, balance.brandName));
        }
    }
    return options;
}

QCoro::Task<void> StockLedgerPage::addEntry()
{
    const Owner owner(this);
    QCoro::Task<std::optional<StockEntryResult>> asked =
        StockEntrySheet::show(this, {.brandOptions = stockedBrandOptions()});
    const std::optional<StockEntryResult> result = co_await owner.call(std::move(asked));
    // Closing the sheet without a result writes nothing. Neither does a deletion, as there is no
    // stored entry for it yet.
    if (!result || !std::holds_alternative<StockEntryDraft>(*result))
        co_return;
    co_await owner.call(send(std::get<StockEntryDraft>(*result)));
}

// Takes the draft by value, since the Retry button holds a copy that may be used long after this
// call has ended. An unchanged draft, with its own time in it, gives the same figures on a retry,
// which is what lets the write keep its key.
QCoro::Task<void> StockLedgerPage::send(StockEntryDraft draft)
{
    const Owner owner(this);
    auto sent = co_await owner.call(m_entries->add(draft.request()));
    // A busy end is passed over in silence here and in the other flows: nothing was written by
    // this call, so there is neither a success nor a failure to report.
    if (sent.end == WriteEnd::busy)
        co_return;
    if (sent.written()) {
        showSnack(this, l10n::entrySaved(this), SnackType::success);
        refreshBoth();
        co_return;
    }
    // The draft stays: Retry sends it again, under its key while its outcome is unknown.
    showSnack(this, l10n::somethingWentWrong(this), SnackType::error,
              {.actionLabel = l10n::retry(this),
               .actionOnPressed = [this, draft] { launch(send(draft)); }});
}

QCoro::Task<void> StockLedgerPage::decide(QString id, bool approve)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<StockMovementModel>> decision =
        approve ? m_pending->approve(id) : m_pending->decline(id);
    const WriteResult<StockMovementModel> result = co_await owner.call(std::move(decision));
    if (result.end == WriteEnd::busy)
        co_return;
    if (!result.written())
        showSnack(this, messageCode(result.code(), this), SnackType::error);
    // An entry that is no longer found counts as handled by someone else. The error is still
    // shown, but the lists are read again so that the stale card goes away. After other failures
    // the card stays for another try.
    const bool reviewedElsewhere = result.code() == QLatin1String("stockMovementNotFound");
    if (result.written() || reviewedElsewhere)
        refreshBoth();
}

// Does nothing unless the catalogue is loaded, as there would be no brands to list. A ledger that
// is not loaded does not stop it: the set of tracked brands is then empty.
QCoro::Task<void> StockLedgerPage::openBrandSettingsPicker()
{
    const Owner owner(this);
    auto *brands = ProviderScope::find<BrandCubit>(this);
    if (!brands || !brands->state().is<BrandLoaded>())
        co_return;
    QSet<QString> tracked;
    if (const auto *loaded = m_ledger->state().as<StockLedgerLoaded>()) {
        for (const StockBrandBalanceModel &balance : loaded->balances) {
            if (!balance.isOther())
                tracked.insert(balance.brandId);
        }
    }
    const BrandTrackingSheet::Switch switchBrand = [this](CylinderBrandModel brand, bool on) {
        // The page itself is passed as the widget that carries the error message.
        return switchTracking(std::move(brand), on, QPointer<QWidget>(this));
    };
    QCoro::Task<void> shown =
        BrandTrackingSheet::show(this, brands->brands(), std::move(tracked), switchBrand);
    co_await owner.call(std::move(shown));
}

// Returns whether the switch took effect, for the sheet to act on. Turning a brand on changes one
// field of its policy, while turning it off removes the policy as a whole.
QCoro::Task<bool> StockLedgerPage::switchTracking(CylinderBrandModel brand, bool on,
                                                  QPointer<QWidget> sheet)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> switching =
        on ? m_entries->changePolicy(brand.id, BrandPolicyChange{.stockTracked = true})
           : m_entries->removePolicy(brand.id);
    const WriteResult<bool> result = co_await owner.call(std::move(switching));
    if (result.written()) {
        refreshBoth();
        co_return true;
    }
    // The QPointer is checked after the wait, because the widget may have been destroyed in the
    // meantime.
    if (result.end != WriteEnd::busy && sheet)
        showSnack(sheet, messageCode(result.code(), this), SnackType::error);
    co_return false;
}

// Serves both the threshold row and the policy sheet, and returns true only if the change was
// written.
QCoro::Task<bool> StockLedgerPage::savePolicy(QString brandId, BrandPolicyChange change)
{
    const Owner owner(this);
    QCoro::Task<WriteResult<bool>> saving = m_entries->changePolicy(std::move(brandId), change);
    const WriteResult<bool> result = co_await owner.call(std::move(saving));
    if (result.end == WriteEnd::busy)
        co_return false;
    if (!result.written()) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return false;
    }
    // A threshold row's save reloads here; the policy sheet's once it has closed.
    if (!change.onSale)
        refreshBoth();
    co_return true;
}

QCoro::Task<void> StockLedgerPage::editBrandPolicy(QString brandId, QString brandName)
{
    const Owner owner(this);
    // Points into the ledger's state, which the next emission replaces, so it must not be used
    // after a co_await. What the sheet needs is copied into args before the wait.
    const StockBrandBalanceModel *balance = nullptr;
    if (const auto *loaded = m_ledger->state().as<StockLedgerLoaded>()) {
        for (const StockBrandBalanceModel &each : loaded->balances) {
            if (each.brandId == brandId) {
                balance = &each;
                break;
            }
        }
    }
    // A brand without a balance in the ledger opens as on sale, not selling new ones and with no
    // threshold.
    BrandPolicySheet::Args args{
        .brandName = brandName,
        .onSale = balance ? balance->onSale : true,
        .sellsNew = balance ? balance->sellsNew : false,
        .threshold = balance ? balance->lowStockThreshold : std::nullopt,
        .save = [this, brandId](BrandPolicyChange change) { return savePolicy(brandId, change); }};
    QCoro::Task<bool> shown = BrandPolicySheet::show(this, std::move(args));
    const bool saved = co_await owner.call(std::move(shown));
    // The sheet has done the saving through savePolicy, so only the message and the second reading
    // are left for here.
    if (!saved)
        co_return;
    showSnack(this, l10n::stockPolicySaved(this), SnackType::success);
    refreshBoth();
}

// Reached from the request's listener, the first-frame timer and showEvent, possibly for the same
// request. The first visible call takes it and the others find it cleared. While the page is
// hidden the request is left standing for showEvent.
QCoro::Task<void> StockLedgerPage::onBrandPickerRequested()
{
    const Owner owner(this);
    if (!stockBrandPickerRequest().value() || !isVisible())
        co_return;
    // Cleared before the first wait, so that a second call during the wait does not open another
    // picker.
    stockBrandPickerRequest().setValue(false);
    if (auto *brands = ProviderScope::find<BrandCubit>(this)) {
        // Each wait has its own limit, so in the worst case the picker is held back for two limits
        // in a row. Running out is not an error: openBrandSettingsPicker checks the states again
        // and copes with what is there.
        QCoro::Task<void> catalogue = untilState<BrandState>(
            *brands,
            [](const BrandState &state) {
                return state.is<BrandLoaded>() || state.is<BrandError>();
            },
            kPickerRequestWait);
        co_await owner.call(std::move(catalogue));
    }
    QCoro::Task<void> ledger = untilState<StockLedgerState>(
        *m_ledger,
        [](const StockLedgerState &state) {
            return state.is<StockLedgerLoaded>() || state.is<StockLedgerError>();
        },
        kPickerRequestWait);
    co_await owner.call(std::move(ledger));
    co_await owner.call(openBrandSettingsPicker());
}

// Opens a stored entry, then deletes or corrects it depending on how the sheet closed. Both ways
// end in the same check below, with written holding the outcome and done the message for a
// success.
QCoro::Task<void> StockLedgerPage::openEntry(StockMovementModel movement, bool readOnly)
{
    const Owner owner(this);
    QCoro::Task<std::optional<StockEntryResult>> asked = StockEntrySheet::show(
        this, {.initialBrand = resolveBrand(movement.brandId, movement.brandNameSnapshot),
               .editing = true,
               .entry = movement,
               .readOnly = readOnly});
    const std::optional<StockEntryResult> result = co_await owner.call(std::move(asked));
    if (!result)
        co_return;
    bool written = false;
    QString done;
    if (std::holds_alternative<StockEntryDeleted>(*result)) {
        auto removed = co_await owner.call(m_entries->remove(movement.id));
        if (removed.end == WriteEnd::busy)
            co_return;
        written = removed.written();
        done = l10n::stockEntryDeleted(this);
    } else {
        // Only the counts and the note of the draft are sent, so edits to its other fields would
        // have no effect on the stored entry.
        const StockEntryCorrection correction = std::get<StockEntryDraft>(*result).correction();
        auto corrected = co_await owner.call(m_entries->correct(movement.id, correction));
        if (corrected.end == WriteEnd::busy)
            co_return;
        written = corrected.written();
        done = l10n::entrySaved(this);
    }
    // Unlike a failed new entry, this offers no retry: the lists are not read again and the entry
    // can be opened once more from where it is.
    if (!written) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    showSnack(this, done, SnackType::success);
    refreshBoth();
}

}  // namespace vorna
