/*
 * Builds the loyalty administration page: a header with two tabs, a single and a bulk grant form
 * in cards, and the history of grants below them, all but the header in one scroll area. The page
 * owns the cubit and both forms work on that same object. The cubit's changes reach show(), which
 * redraws the history and leaves the forms alone. The history is requested on the first turn of
 * the event loop, when the connection comes back and from the retry button, while checkNearEnd()
 * watches the scroll bar for the moment to ask for more.
 */
#include "admin_loyalty_page.h"

#include "widget/bulk_grant_form.h"
#include "widget/grant_card_delegate.h"
#include "widget/loyalty_tab.h"
#include "widget/single_grant_form.h"

#include "features/admin_loyalty/api/admin_loyalty_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLoyaltyHistoryLoader = 28;
constexpr int kLoyaltyMoreLoader = 22;

// The strip under the header's title that holds the tabs, in the header's colour.
class LoyaltyTabStrip final : public KitWidget
{
public:
    // Qt skips clearing the background of an opaque widget, so paintEvent() has to cover the whole
    // rect; a gap would show stale pixels.
    LoyaltyTabStrip() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), theme().primary); }
};

}  // namespace

// The widgets are made without a parent here and get one as the body puts them into layouts and
// cards. Both forms take a reference to *m_cubit, so the cubit has to be initialised before them.
AdminLoyaltyPage::AdminLoyaltyPage(std::unique_ptr<AdminLoyaltyCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_singleTab(new LoyaltyTab(&l10n::grantTabSingle, [this] { selectTab(false); }))
    , m_bulkTabButton(new LoyaltyTab(&l10n::grantTabBulk, [this] { selectTab(true); }))
    , m_customers(new AppBarButton(VornaIcon{QStringLiteral("people")},
                                   [this] { launch(openCustomersList()); }))
    , m_single(new SingleGrantForm(*m_cubit))
    , m_bulk(new BulkGrantForm(*m_cubit))
    , m_loading(new IgnitingFlame(kLoyaltyHistoryLoader))
    , m_message(new KitText({.style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                             .alignment = Qt::AlignHCenter}))
    , m_retry(new VornaTextButton(TextKey(&l10n::retry), [this] { launch(m_cubit->loadGrants()); }))
    , m_history(new PagedListView)
    , m_rows(new RowListModel<AdminLoyaltyGrantRow>(
          [](const AdminLoyaltyGrantRow &grant) { return grant.note; }, m_history))
    , m_cards(new GrantCardDelegate(m_history))
    , m_loadingMore(new IgnitingFlame(kLoyaltyMoreLoader))
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminLoyaltyTitle));
    appBar->addAction(m_customers);
    // The tooltip and accessible name are plain strings, not keys, so a callback writes them again
    // for the language in use.
    followLanguage(m_customers, [this] {
        m_customers->setToolTip(l10n::adminLoyaltyCustomersTitle(m_customers));
        m_customers->setAccessibleName(l10n::adminLoyaltyCustomersTitle(m_customers));
    });
    auto *strip = new LoyaltyTabStrip;
    auto *tabs = new QHBoxLayout(strip);
    tabs->setContentsMargins(Spacing::s8, 0, Spacing::s8, 0);
    tabs->setSpacing(0);
    tabs->addWidget(m_singleTab);
    tabs->addWidget(m_bulkTabButton);
    tabs->addStretch(1);
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    headerColumn->addWidget(appBar);
    headerColumn->addWidget(strip);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s12);
    auto *singleCard = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    singleCard->addWidget(m_single);
    auto *bulkCard = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    bulkCard->addWidget(m_bulk);
    column->addWidget(singleCard);
    column->addWidget(bulkCard);
    column->addSpacing(Spacing::s8);
    column->addWidget(new KitText({.key = &l10n::grantHistoryTitle,
                                   .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    column->addWidget(new KitText({.key = &l10n::grantHistorySub,
                                   .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column->addWidget(m_loading, 0, Qt::AlignHCenter);
    column->addWidget(m_message);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_cards->setRowsModel(m_rows);
    m_history->setRowDelegate(m_cards);
    m_history->setRowsModel(m_rows);
    // The list sits inside the page's own scroll area and takes the height of its rows, which is
    // why checkNearEnd() measures the page's scroll bar and not the list's.
    m_history->setGrowsWithRows(true);
    m_history->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    column->addWidget(m_history);
    column->addWidget(m_loadingMore, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Set before the scroll bar is connected below, so the trigger has its callback by the time
    // the first check runs.
    m_nearEnd.setOnLoadMore([this] { m_cubit->loadMoreGrants(); });
    // The cast is unchecked: scrollingBody() has to return a QScrollArea, as checkNearEnd() uses
    // its vertical scroll bar.
    m_scroll = static_cast<QScrollArea *>(VornaScaffold::scrollingBody(content));
    QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { checkNearEnd(); });
    // New rows lengthen the range without moving the value, so valueChanged alone would miss a
    // page that still ends close to the visible part.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { checkNearEnd(); });
    // Both forms are told of the change, including the one on the hidden tab, so switching tabs
    // later needs no further update. Coming online also requests the history again.
    m_connectivity = new ConnectivityWrapper(m_scroll, [this](bool online) {
        m_single->setOnline(online);
        m_bulk->setOnline(online);
        if (online)
            launch(m_cubit->loadGrants());
    });
    auto *frame = new VornaScaffold({.appBar = header, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Needs both forms to sit in their cards already, since it shows and hides their parent
    // widgets. m_bulkTab starts as false, so this call counts as no change and requests no
    // merchants.
    selectTab(false);
    m_subscription = m_cubit->listen([this](const AdminLoyaltyState &state) { show(state); });
    // The listener covers later changes; this call draws the state the cubit holds right now.
    show(m_cubit->state());
    // Runs once control is back in the event loop, after the constructor has finished. With the
    // page as context, Qt drops the call if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { launch(m_cubit->loadGrants()); });
}

// The subscription goes first, so that closing the cubit cannot call show() on a page that is
// being destroyed.
AdminLoyaltyPage::~AdminLoyaltyPage()
{
    m_subscription = {};
    m_cubit->close();
}

// Shows one form's card and hides the other's; the forms themselves are kept with their input.
// Merchants are requested only on a real switch to the bulk tab while the state has none: tapping
// the selected tab again asks for nothing, but leaving and returning after a failed load tries
// once more.
void AdminLoyaltyPage::selectTab(bool bulk)
{
    const bool changed = m_bulkTab != bulk;
    m_bulkTab = bulk;
    m_singleTab->setSelected(!bulk);
    m_bulkTabButton->setSelected(bulk);
    m_single->parentWidget()->setVisible(!bulk);
    m_bulk->parentWidget()->setVisible(bulk);
    if (changed && bulk && !m_cubit->state().merchants)
        launch(m_cubit->loadMerchants());
}

// Draws the history from one state. With no grants there are three cases: loading shows the flame,
// an error shows its message with the retry button, and neither shows the "empty" message. Once
// there are grants the list stays visible and an error is not shown, so a failed reload does not
// take away the rows already there.
void AdminLoyaltyPage::show(const AdminLoyaltyState &state)
{
    const bool empty = state.grants.empty();
    if (state.grantsLoading)
        m_nearEnd.reset();  // a new history: its first length may be asked for again
    m_loading->setVisible(empty && state.grantsLoading);
    const bool failed = empty && !state.grantsLoading && state.grantsError;
    if (failed) {
        // Copied because the key below is a function that can be read after this call, when the
        // state reference may no longer hold.
        const QString code = *state.grantsError;
        m_message->setArgs({.key = [code](const QWidget *context) { return messageCode(code, context); },
                            .style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                            .alignment = Qt::AlignHCenter});
    } else {
        m_message->setArgs({.key = &l10n::grantHistoryEmpty,
                            .style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                            .alignment = Qt::AlignHCenter});
    }
    m_message->setVisible(empty && !state.grantsLoading);
    m_retry->setVisible(failed);
    m_rows->showRows(state.grants);
    m_cards->forgetLayouts();
    m_history->setVisible(!empty);
    m_loadingMore->setVisible(!empty && state.loadingMore);
    // A page that does not fill the window yet asks for the next once it is laid out.
    QTimer::singleShot(0, this, [this] { checkNearEnd(); });
}

// Hands the trigger the pixels left below the visible part, the number of grants and whether a
// load may start. With a maximum of 1200 and a value of 950, 250 pixels are left, which is inside
// kLoadMoreDistance. The last argument is false while either kind of load is running, so that
// requests do not overlap.
void AdminLoyaltyPage::checkNearEnd()
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    const AdminLoyaltyState &state = m_cubit->state();
    m_nearEnd.check(bar->maximum() - bar->value(), int(state.grants.size()),
                    !state.loadingMore && !state.grantsLoading);
}

// Opens the customers route and waits for a choice. The wait goes through Owner because the page
// can be destroyed while the route is open. Coming back without a customer changes nothing.
QCoro::Task<void> AdminLoyaltyPage::openCustomersList()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    auto opening = navigator->push(kAdminLoyaltyCustomersRoute);
    const auto picked = co_await owner.call(std::move(opening));
    if (!picked)
        co_return;
    // The single form is brought to the front first, so the customer is filled into a form the
    // user can see, even if the bulk tab was open.
    selectTab(false);
    m_single->pick(*picked);
}

}  // namespace vorna
