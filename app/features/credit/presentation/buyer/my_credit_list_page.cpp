/*
 * Shows the customer's accounts as a column that is rebuilt from each loaded state. Data runs one
 * way: load() or refresh() asks the cubit to read, the cubit emits a state, and the listener set
 * in the constructor turns it into an error, a loading view or rows. The rows therefore change
 * through showLoaded() and not through the calls that start a read. A tap on a row pushes the
 * account's route with its id.
 */
#include "my_credit_list_page.h"

#include "my_credit_account_row.h"

#include "features/credit/api/my_credit_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

MyCreditListPage::MyCreditListPage(std::unique_ptr<MyCreditCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
{
    m_column->setContentsMargins(0, Spacing::s8, 0, Spacing::s8);
    m_column->setSpacing(0);
    // This stretch stays the last item for the page's life. It keeps the rows at the top, and
    // showLoaded() relies on it when it clears and inserts.
    m_column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return refresh(); }});
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            load();
    });
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&l10n::myCreditAccount)), .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // An error ends loading before its message is set. In the other states the error is cleared
    // first, and whatever is not MyCreditLoaded, the initial state included, counts as loading.
    m_subscription = m_cubit->listen([this](const MyCreditState &state) {
        if (const auto *error = state.as<MyCreditError>()) {
            m_state->setLoading(false);
            m_state->setError(messageCode(error->code, this));
            return;
        }
        m_state->setError(std::nullopt);
        const auto *loaded = state.as<MyCreditLoaded>();
        m_state->setLoading(!loaded);
        if (loaded)
            showLoaded(*loaded);
    });
    // Queued, so the first read starts from the event loop after the constructor has returned.
    // With the page as context, Qt drops the call if the page is destroyed before then.
    QMetaObject::invokeMethod(
        this, [this] { load(); }, Qt::QueuedConnection);
}

MyCreditListPage::~MyCreditListPage()
{
    // The listener captures this page and its widgets, so it is let go before the cubit closes.
    m_subscription = {};
    m_cubit->close();
}

void MyCreditListPage::load()
{
    launch(m_cubit->load());
}

// Awaits the same read that load() merely launches, so the pull down's task ends when the read
// does.
QCoro::Task<void> MyCreditListPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->load());
}

void MyCreditListPage::showLoaded(const MyCreditLoaded &loaded)
{
    // Stops at one item, the stretch. A layout item does not own its widget, so both are deleted.
    // Three accounts make three rows, two dividers and the stretch: six items, of which five go.
    while (m_column->count() > 1) {
        QLayoutItem *item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (loaded.accounts.empty()) {
        m_column->insertWidget(0, new EmptyData({.icon = {QStringLiteral("credit_score")},
                                                 .title = l10n::noCreditAccountsTitle(this),
                                                 .subtitle = l10n::noCreditAccountsBody(this)}));
        return;
    }
    // Counts rows and dividers together. Three accounts put rows at 0, 2 and 4 and dividers at 1
    // and 3, which leaves the stretch at 5.
    int at = 0;
    for (const CreditAccountModel &account : loaded.accounts) {
        if (at > 0)
            m_column->insertWidget(at++, new KitDivider);
        // Copied because the tap handler outlives the loaded state this reference points into.
        const QString id = account.id;
        m_column->insertWidget(at++,
                               new MyCreditAccountRow(account, [this, id] { launch(open(id)); }));
    }
}

// The empty view takes its texts as they read now: it is made again in the new language.
void MyCreditListPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // Uses the state the cubit already holds, so a change of language starts no new read.
    if (const auto *loaded = m_cubit->state().as<MyCreditLoaded>();
        loaded && loaded->accounts.empty())
        showLoaded(*loaded);
}

// Takes the id by value: a coroutine keeps its own copy of such a parameter, which is still valid
// after it suspends. Without a navigator nothing opens.
QCoro::Task<void> MyCreditListPage::open(QString accountId)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kMyCreditAccountRoute, accountId));
}

}  // namespace vorna
