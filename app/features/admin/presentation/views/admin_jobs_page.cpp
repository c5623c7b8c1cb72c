/*
 * Lists the administrator's jobs as cards under a short explanation. The cubit holds the data:
 * first display, retry, pull to refresh and a returning connection all end in its state, and
 * showJobs redraws the page from that state. The cards are rebuilt on every change, so nothing may
 * keep a pointer to one.
 */
#include "admin_jobs_page.h"

#include "widget/admin_job_card.h"

#include "features/admin/presentation/cubit/admin_jobs_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

AdminJobsPage::AdminJobsPage(std::unique_ptr<AdminJobsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_list(new QWidget)
    , m_cards(new QVBoxLayout)
{
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminJobsTitle), this);
    m_list->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(
        new KitText({.key = &l10n::adminJobsSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_cards->setSpacing(Spacing::s8);
    column->addLayout(m_cards);
    column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .errorIcon = {QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    // Only the return of the connection loads again; losing it leaves the list as it is.
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            m_cubit->load();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The state passed in is ignored because showJobs reads the cubit's current one, which also
    // lets the first call below use the same path.
    m_subscription = m_cubit->listen([this](const AdminJobsState &) { showJobs(); });
    showJobs();
}

AdminJobsPage::~AdminJobsPage()
{
    // Unsubscribes first, so that closing the cubit cannot redraw a page under destruction.
    m_subscription = {};
    m_cubit->close();
}

// The task ends only when the reload does, so whoever awaits it knows when the refresh is over.
QCoro::Task<void> AdminJobsPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload(true));
}

void AdminJobsPage::showJobs()
{
    using Status = AdminJobsState::Status;
    const AdminJobsState &state = m_cubit->state();
    m_state->setLoading(state.status == Status::initial || state.status == Status::loading);
    m_state->setError(state.status == Status::error
                          ? std::optional<QString>(messageCode(state.errorCode, this))
                          : std::nullopt);
    // The old cards go before the status is looked at, so none remain behind a loading or error
    // view.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (QWidget *card = item->widget()) {
            // deleteLater waits for the event loop, so the card is hidden now to keep it from
            // being drawn over the new ones.
            card->hide();
            card->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting it does not delete the card.
        delete item;
    }
    if (state.status != Status::loaded)
        return;
    for (const AdminJobStatus &job : state.jobs)
        m_cards->addWidget(new AdminJobCard(job));
}

}  // namespace vorna
