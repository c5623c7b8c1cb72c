/*
 * Shows a customer list driven wholly by its cubit: typing, scrolling, retry and refresh call the
 * cubit, and each state it emits comes back through show, which sets the count, the rows, the
 * footer, the error and which of two stacked views is seen. m_text holds the text typed last, so
 * that retry and refresh ask for the same search. The constructor builds the widgets, subscribes,
 * paints the present state and then starts the first read. The destructor undoes the subscription
 * before it closes the cubit.
 */
#include "admin_loyalty_customers_page.h"

#include "widget/loyalty_customer_row_delegate.h"

#include "features/admin_loyalty/api/admin_loyalty_routes.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "l10n/l10n.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace vorna {

namespace {

// What the list shows, as bones, until its first page arrives.
const std::vector<AdminLoyaltyCustomerRow> &placeholderRows()
{
    // Eight equal rows, built once and shared by every page. They have no userId, which is what
    // keeps them from being picked.
    static const std::vector<AdminLoyaltyCustomerRow> rows(
        8, AdminLoyaltyCustomerRow{.name = QStringLiteral("••••••••••"),
                                   .phone = QStringLiteral("98••••••••"),
                                   .points = 1000});
    return rows;
}

}  // namespace

AdminLoyaltyCustomersPage::AdminLoyaltyCustomersPage(
    bool browseOnly, std::unique_ptr<AdminLoyaltyCustomersCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_browseOnly(browseOnly)
    , m_cubit(std::move(cubit))
    , m_search(new SearchField({.onChanged = [this](const QString &text) { searchFor(text); }}))
    , m_count(new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<AdminLoyaltyCustomerRow>(
          [](const AdminLoyaltyCustomerRow &row) { return row.label(); }, m_list))
    , m_delegate(new LoyaltyCustomerRowDelegate(m_list))
    , m_none(new KitText({.key = &l10n::noCustomersFound,
                          .style = TextLook{TextStyleName::mdRegular, ColorRole::textMuted},
                          .alignment = Qt::AlignCenter}))
    , m_content(new QStackedWidget)
{
    // The hint is set through a function so that it can be fetched again when the language
    // changes.
    followLanguage(m_search, [this] { m_search->setHint(l10n::adminLoyaltyCustomersSearchPh(this)); });
    m_delegate->setRowsModel(m_rows);
    m_list->setRowDelegate(m_delegate);
    m_list->setRowsModel(m_rows);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setOnLoadMore([this] { m_cubit->loadMore(); });
    // Only the picker reacts, and only to a row that exists and has a userId; the placeholder rows
    // shown while loading fail that last test.
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) {
        if (m_browseOnly || row < 0 || row >= m_rows->rowCount() || m_rows->at(row).userId.isEmpty())
            return;
        // The row goes back as the route's result, so its type has to stay the one
        // kAdminLoyaltyCustomersRoute declares.
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            navigator->pop(kAdminLoyaltyCustomersRoute, m_rows->at(row));
    });
    m_states = new ReadStateView({.onRetry = [this] { m_cubit->load(m_text); },
                                  .child = m_list,
                                  .errorIcon = VornaIcon{QStringLiteral("error_outline")},
                                  .onRefresh = [this] { return refresh(); }});
    auto *noneBox = new QWidget;
    auto *noneColumn = new QVBoxLayout(noneBox);
    // Stretches of 1 above and 2 below put the text a third of the way down the free height, not
    // in the middle.
    noneColumn->addStretch(1);
    noneColumn->addWidget(m_none);
    noneColumn->addStretch(2);
    // The order fixes the indexes: 0 is the list with its loading and error states, 1 the text for
    // no customers. show and showsNoneFound both rely on it.
    m_content->addWidget(m_states);
    m_content->addWidget(noneBox);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, Spacing::s12, 0, 0);
    column->setSpacing(Spacing::s8);
    auto *top = new QVBoxLayout;
    top->setContentsMargins(Spacing::s16, 0, Spacing::s16, 0);
    top->setSpacing(Spacing::s8);
    top->addWidget(m_search);
    top->addWidget(m_count);
    column->addLayout(top);
    column->addWidget(m_content, 1);
    auto *appBar = new VornaAppBar(
        TextKey(browseOnly ? &l10n::customersTitle : &l10n::adminLoyaltyCustomersTitle));
    auto *frame = new VornaScaffold({.appBar = appBar, .body = body}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Subscribed before the load below, so no state of the first read is missed; the explicit show
    // fills the page with the state the cubit already has.
    m_subscription =
        m_cubit->listen([this](const AdminLoyaltyCustomersCubit::State &state) { show(state); });
    show(m_cubit->state());
    m_cubit->load(QString());
}

AdminLoyaltyCustomersPage::~AdminLoyaltyCustomersPage()
{
    // Dropped first, so that a state emitted while the cubit closes cannot reach show on a page
    // that is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

bool AdminLoyaltyCustomersPage::showsNoneFound() const
{
    return m_content->currentIndex() == 1;
}

// The text is stored before the load, because retry and refresh read it from m_text.
void AdminLoyaltyCustomersPage::searchFor(const QString &text)
{
    m_text = text;
    m_cubit->load(text);
}

// If the cubit's query is not the text typed last, that text is what gets reloaded; otherwise the
// query it already has is read afresh.
QCoro::Task<void> AdminLoyaltyCustomersPage::refresh()
{
    const Owner owner(this);
    if (m_cubit->query() != m_text)
        co_await owner.call(m_cubit->reload(m_text));
    else
        co_await owner.call(m_cubit->reloadFresh());
}

void AdminLoyaltyCustomersPage::show(const AdminLoyaltyCustomersCubit::State &state)
{
    // Page 0 means that no page has landed yet, so an empty list says nothing about whether
    // customers exist.
    const bool firstRead = state.page == 0;
    const bool loading =
        state.status == PagedListStatus::initial || state.status == PagedListStatus::loading;
    // A failure counts only with no rows to show: if 20 customers are listed and a later read
    // fails, they stay and no error replaces them.
    const bool failed = state.status == PagedListStatus::failed && state.items.empty();
    const bool shown = !loading && !failed;
    m_count->setVisible(shown);
    // total and loaded are copied into the functions below, which may run again after state is
    // gone. With 20 rows read of 57, the plain list shows its title and 57, the picker its text
    // for 20 of 57.
    const qint64 total = state.summary;
    const qint64 loaded = qint64(state.items.size());
    if (m_browseOnly)
        m_count->setArgs({.key = [total](const QWidget *context) -> QString {
                              return l10n::totalCustomersTitle(context) + QStringLiteral(": ") +
                                     QString::number(total);
                          },
                          .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    else
        m_count->setArgs({.key = [loaded, total](const QWidget *context) {
                              return l10n::showingCountOf(context, loaded, total);
                          },
                          .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    // A new search shows the placeholders instead of the old rows. Reading a further page has a
    // status of its own, loadingMore, so there the rows stay and only the footer changes.
    if (loading)
        m_rows->showRows(placeholderRows());
    else
        m_rows->showRows(state.items);
    // Layouts kept by the delegate belong to the rows just replaced, so they are dropped after
    // each change of rows.
    m_delegate->forgetLayouts();
    m_list->setFooterStatus(state.status == PagedListStatus::loadingMore
                                ? PagingFooterStatus::loading
                                : PagingFooterStatus::idle);
    m_states->setError(failed ? std::optional(messageCode(state.errorCode, this)) : std::nullopt);
    // The text for no customers needs a finished read that found nothing. Loading, a failure
    // without rows, or page 0 all keep index 0, where the placeholders or the error are seen.
    m_content->setCurrentIndex(shown && state.items.empty() && !firstRead ? 1 : 0);
}

}  // namespace vorna
