/*
 * Draws the cubit's roster as merchant headers with agent cards below them. Each change of the
 * cubit reaches follow(), which throws the rows away and builds those of the new state. The button
 * on a stuck agent's card launches returnToDispatch(), which asks, lets the cubit write and tells
 * the result in a snack. It does not touch the row itself: cards change only through follow().
 */
#include "admin_roster_page.h"

#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

// The base is built before m_cubit is set, so the two functions reach the cubit through this when
// they are called. They must not run before the member is initialised.
AdminRosterPage::AdminRosterPage(std::unique_ptr<AdminRosterCubit> cubit, QWidget *parent)
    : AdminReadPage({.title = &l10n::adminRosterTitle,
                     .emptyIcon = {QStringLiteral("groups"), true},
                     .emptyTitle = &l10n::adminRosterEmpty,
                     .load = [this] { m_cubit->load(); },
                     .refresh = [this] { return m_cubit->reload(true); }},
                    parent)
    , m_cubit(std::move(cubit))
{
    m_subscription = m_cubit->listen([this](const auto &) { follow(); });
    // Draws the state the cubit already has, without waiting for its next change.
    follow();
}

AdminRosterPage::~AdminRosterPage()
{
    // The subscription goes before the cubit is closed, so that closing cannot call follow() on a
    // page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AdminRosterPage::follow()
{
    const AdminRosterCubit::State &state = m_cubit->state();
    // Done ahead of the state checks, so that loading and failure also start without old rows. No
    // pointer to a row may be kept across a change of state.
    clearRows();
    if (state.isLoading())
        return showLoading();
    // Whatever is neither loading nor loaded is shown as a failure with its code.
    if (!state.isLoaded())
        return showError(state.errorCode);
    const bool empty = AdminRosterCubit::isEmpty(state.value);
    if (!empty)
        rows()->addWidget(adminText(&l10n::adminRosterSub, TextStyleName::smRegular, ColorRole::textSecondary));
    for (const AdminRosterGroup &group : state.value) {
        // A merchant without agents gets no header either, so no header stands above nothing.
        if (group.agents.empty())
            continue;
        auto *header = new QWidget;
        auto *line = new QHBoxLayout(header);
        line->setContentsMargins(0, Spacing::s8, 0, Spacing::s2);
        line->setSpacing(Spacing::s4);
        line->addWidget(adminPlainText(group.dealerName.toUpper(), TextStyleName::xsSemibold, ColorRole::textMuted));
        line->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, IconSize::s16, ColorRole::textMuted));
        line->addStretch(1);
        // Copied for the tap, because group refers into the cubit's state, which may be replaced
        // before the tap comes.
        const QString dealerId = group.dealerId;
        auto *tap = new VornaInkWell({.onTap = [this, dealerId] {
                                          launch(VornaNavigator::of(this)->push(kBusinessDetailRoute, dealerId));
                                      },
                                      .borderRadius = Radius::r8},
                                     header);
        // The name as written, not the upper-case form drawn in the header.
        tap->setAccessibleName(group.dealerName);
        rows()->addWidget(tap);
        for (const AdminRosterAgent &agent : group.agents)
            rows()->addWidget(agentRow(agent));
    }
    showRows(empty);
}

QWidget *AdminRosterPage::agentRow(const AdminRosterAgent &agent)
{
    auto *card = new AdminCard;
    auto *line = new QHBoxLayout;
    line->setSpacing(Spacing::s8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::s2);
    texts->addWidget(adminPlainText(agent.name, TextStyleName::mdSemibold, ColorRole::textPrimary));
    // The line needs a stuck agent and at least one detail. Order "17" with 45 minutes gives "17 ·
    // 45 min"; without the order only "45 min" is left. Zero minutes is still a value and shows as
    // "0 min".
    if (agent.stuck && (agent.stuckOrderNumber || agent.minutesStuck)) {
        QStringList parts;
        if (agent.stuckOrderNumber)
            parts << *agent.stuckOrderNumber;
        if (agent.minutesStuck)
            parts << QString::number(*agent.minutesStuck) + QStringLiteral(" min");
        texts->addWidget(adminPlainText(parts.join(QStringLiteral(" · ")), TextStyleName::smRegular,
                                        ColorRole::textSecondary));
    }
    line->addLayout(texts, 1);
    // Stuck is tested first, so an agent both stuck and on duty shows the stuck chip.
    if (agent.stuck)
        line->addWidget(new AdminChip(&l10n::adminRosterStuck, ChipTone::danger));
    else if (agent.onDuty)
        line->addWidget(new AdminChip(&l10n::adminRosterOnDuty, ChipTone::success));
    else
        line->addWidget(new AdminChip(&l10n::adminRosterOff, ChipTone::muted));
    card->column()->addLayout(line);
    // A stuck agent without the order's id has nothing to return.
    if (agent.stuck && agent.stuckOrderId) {
        // The button may be pressed after the agent it was built from is gone, so it keeps its own
        // copy of the id.
        const QString orderId = *agent.stuckOrderId;
        card->column()->addWidget(new CusButton({.labelKey = &l10n::adminRosterUnassign,
                                                 .outlined = true,
                                                 .onPressed = [this, orderId] { launch(returnToDispatch(orderId)); },
                                                 .textColor = ColorRole::danger,
                                                 .borderColor = ColorRole::danger}));
    }
    return card;
}

QCoro::Task<void> AdminRosterPage::returnToDispatch(QString orderId)
{
    const Owner owner(this);
    const AdminConfirm confirm{.title = l10n::adminRosterUnassign(this),
                               .message = l10n::adminRosterUnassignConfirm(this),
                               .yesText = l10n::adminRosterUnassign(this),
                               .danger = true};
    // The question comes before the cubit is called: a no ends the method with nothing written.
    QCoro::Task<bool> asking = askAdminConfirm(this, confirm);
    const bool yes = co_await owner.call(std::move(asking));
    if (!yes)
        co_return;
    QCoro::Task<WriteResult<bool>> returning = m_cubit->unassign(orderId);
    const WriteResult<bool> result = co_await owner.call(std::move(returning));
    // A busy end is neither a success nor a failure, so it shows no snack.
    if (result.end == WriteEnd::busy)
        co_return;
    if (result.written())
        showSnack(this, l10n::adminRosterUnassigned(this), SnackType::success);
    else
        showSnack(this, messageCode(result.code(), this), SnackType::error);
}

}  // namespace vorna
