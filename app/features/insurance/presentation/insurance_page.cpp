/*
 * Shows the insurance home and starts the filing of a claim from it. Loads go to the cubit, and
 * each state it emits comes back through show, which switches between loading, error and a list
 * rebuilt from scratch. The rebuild also keeps the policies in m_policies, from which fileClaim
 * takes the one to file for. Filing then waits on a chain of sheets and pages and reloads the list
 * when they return.
 */
#include "insurance_page.h"

#include "insurance_cubit.h"
#include "widgets/claim_row.h"
#include "widgets/covered_card.h"
#include "widgets/policy_card.h"
#include "widgets/policy_picker_sheet.h"

#include "features/insurance/api/claim_draft.h"
#include "features/insurance/api/insurance_routes.h"
#include "features/insurance/domain/policy_order.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorna {

InsurancePage::InsurancePage(std::optional<QString> orderId,
                             std::unique_ptr<InsuranceCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_orderId(std::move(orderId))
    , m_cubit(std::move(cubit))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
    , m_footer(new QWidget)
{
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    // This stretch is the column's permanent last item; clearList relies on it being there.
    m_column->addStretch(1);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return refresh(); }});
    m_connectivity = new ConnectivityWrapper(m_state, [this](bool online) {
        if (online)
            load();
    });
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s16);
    m_fileClaim = new CusButton(
        {.labelKey = &l10n::fileClaimBtn, .onPressed = [this] { launch(fileClaim()); }});
    footer->addWidget(m_fileClaim);
    // Filing is not offered until showHome has something to list.
    m_footer->hide();
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::insuranceTitle)),
                                     .body = m_connectivity,
                                     .bottomBar = m_footer},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription = m_cubit->listen([this](const InsuranceState &state) { show(state); });
    // Draws the state the cubit already holds before load moves it to loading.
    show(m_cubit->state());
    load();
}

InsurancePage::~InsurancePage()
{
    // The subscription is dropped before the cubit closes, so no state can reach show while the
    // page is being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void InsurancePage::load()
{
    launch(m_cubit->load());
}

QCoro::Task<void> InsurancePage::refresh()
{
    const Owner owner(this);
    // Waiting here makes the returned task last as long as the load, unlike load(), which starts
    // it and returns.
    co_await owner.call(m_cubit->load());
}

void InsurancePage::show(const InsuranceState &state)
{
    if (const auto *error = state.as<InsuranceError>()) {
        clearList();
        m_footer->hide();
        m_state->setLoading(false);
        m_state->setError(messageCode(error->code, this));
        return;
    }
    // While loading, the previous list and footer are left in place; only an error or a loaded
    // state replaces them.
    m_state->setError(std::nullopt);
    const auto *loaded = state.as<InsuranceLoaded>();
    m_state->setLoading(!loaded);
    if (loaded)
        showHome(loaded->home);
}

void InsurancePage::clearList()
{
    // Stopping at one item spares the stretch. A layout item does not own its widget, so both are
    // deleted.
    while (m_column->count() > 1) {
        QLayoutItem *item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
    // The empty view was one of the widgets just deleted, so its pointer must not outlive them.
    m_empty = nullptr;
}

void InsurancePage::showHome(const InsuranceHomeModel &home)
{
    clearList();
    // The list is kept in display order, the order in which the picker is given it.
    m_policies = policiesOfOrderFirst(home.policies, m_orderId);
    int at = 0;
    if (m_policies.empty() && home.claims.empty()) {
        m_footer->hide();
        m_empty = new EmptyData({.icon = {QStringLiteral("shield")},
                                 .title = l10n::noCoverageTitle(this),
                                 .subtitle = l10n::noCoverageBody(this)});
        m_column->insertWidget(at, m_empty);
        return;
    }
    // Claims without any policy still reach this point, so the footer is also shown then.
    m_footer->show();
    // The running index fixes the order from the top: with two policies and one claim, the
    // policies take 0 and 1, the covered card 2, the heading 3 and the claim row 4.
    for (const InsurancePolicyModel &policy : m_policies)
        m_column->insertWidget(at++, new PolicyCard(policy));
    if (!m_policies.empty())
        m_column->insertWidget(at++, new CoveredCard);
    if (!home.claims.empty()) {
        m_column->insertWidget(at++, new SectionLabel(TextKey(&l10n::myClaimsTitle)));
        for (const ClaimSummaryModel &claim : home.claims) {
            // The row's callback gets its own copy of the id, since home is only borrowed from the
            // cubit's state.
            const QString id = claim.id;
            m_column->insertWidget(at++,
                                   new ClaimRow(claim, [this, id] { launch(openClaim(id)); }));
        }
    }
}

QCoro::Task<void> InsurancePage::fileClaim()
{
    const Owner owner(this);
    std::optional<InsurancePolicyModel> policy;
    if (m_policies.size() >= 2) {
        // The sheet and the lookup after it share this copy. A load finishing while the sheet is
        // open may replace m_policies, and the picked index would then refer to another list.
        const std::vector<InsurancePolicyModel> policies = m_policies;
        const VornaSheetOptions options{.showDragHandle = true, .useRootNavigator = true};
        const VornaSheetBuilder body = [policies](VornaSheet &) {
            return new PolicyPickerSheet(policies);
        };
        const std::optional<int> picked = co_await owner.call(showVornaSheet<int>(this, body, options));
        // A sheet closed without a choice ends the filing before a draft is made.
        if (!picked || *picked < 0 || *picked >= int(policies.size()))
            co_return;
        policy = policies[std::size_t(*picked)];
    } else if (m_policies.size() == 1) {
        policy = m_policies.front();
    }
    // With no policy on record the draft starts without one; with a single policy that one is
    // taken without asking.
    auto draft = std::make_shared<ClaimDraft>(ClaimDraft::start(policy, Clock::current().now()));
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    const std::optional<QString> claimId =
        co_await owner.call(navigator->push(kClaimChecklistRoute, draft));
    // A non-empty id means the filing pages returned a claim, so the list is reloaded behind the
    // tracker that opens next.
    if (claimId && !claimId->isEmpty()) {
        load();
        // The navigator is looked up again instead of keeping the pointer from before the wait.
        navigator = VornaNavigator::of(this);
        if (!navigator)
            co_return;
        co_await owner.call(navigator->push(kClaimTrackerRoute, *claimId));
    }
    // Reached when filing was left without a claim and again once the tracker closes, so the list
    // also picks up what changed meanwhile.
    load();
}

QCoro::Task<void> InsurancePage::openClaim(QString claimId)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kClaimTrackerRoute, claimId));
}

// A new look or text size lays the list out anew, as a fresh page would.
bool InsurancePage::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The error message and the empty view's texts are turned into plain strings when shown, so
    // they must be made again in the new language. The held state is enough for that; nothing is
    // requested.
    if (event->type() == appearanceChangeEvent() || event->type() == QEvent::LanguageChange)
        show(m_cubit->state());
    return handled;
}

}  // namespace vorna
