/*
 * Shows a dealer's members as tiles and runs the two flows that change them, the invitation and
 * the removal. The page's own cubit drives the view: its states go to show(), which rebuilds the
 * whole column. openInvite() waits for the sheet and then reloads that cubit; confirmAndRevoke()
 * waits for a yes and then revokes through it, and the hook set in the constructor reloads the
 * app-wide list. Both flows are bound to the page by an Owner, so they do not go on without it.
 */
#include "staff_page.h"

#include "invite_staff_sheet.h"
#include "staff_tile.h"

#include "features/desk/presentation/cubit/dealer_members_cubit.h"
#include "features/order/api/wrapped_heights.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

StaffPage::StaffPage(std::unique_ptr<DealerMembersCubit> members, QWidget *parent)
    : QWidget(parent)
    , m_members(std::move(members))
    , m_appMembers(read<DealerMembersCubit>(parent))
    , m_dealerId(read<ActiveRole>(parent).isLinkedTo())
    , m_appBar(new VornaAppBar(QString()))
    , m_body(nullptr)
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_heights(new WrappedHeights(m_content))
{
    // A removal here also reaches the desk's list of names and pickable staff.
    m_members->setAfterChange([&app = m_appMembers](const QString &dealerId) {
        // The capture refers to the app-wide cubit itself, so the hook needs nothing of the page.
        launch(app.loadMembers(dealerId, true));
    });
    m_column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s8);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    scroll->setWidget(m_content);
    m_body = new ReadStateView({
        .onRetry = [this] { launch(m_members->loadMembers(m_dealerId, true)); },
        .child = scroll,
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = m_appBar, .body = m_body}));
    m_appBar->setTitle(l10n::staff(this));
    show(m_members->state());
    // Declared last, the subscription is destroyed first, while the other members that show() uses
    // still exist.
    m_subscription = m_members->listen([this](const DealerMembersState &state) { show(state); });
    // After the first frame.
    QTimer::singleShot(0, this, [this] { launch(m_members->loadMembers(m_dealerId)); });
}

StaffPage::~StaffPage() = default;

void StaffPage::show(const DealerMembersState &state)
{
    const auto *loaded = std::get_if<DealerMembersLoaded>(&state);
    const auto *error = std::get_if<DealerMembersError>(&state);
    // Whatever is neither loaded nor failed counts as loading.
    m_body->setLoading(!loaded && !error);
    m_body->setError(error ? std::optional(messageCode(error->errorCode, this)) : std::nullopt);
    // Each state replaces the tiles and the button, so a pointer from tiles() or inviteButton()
    // holds only until the next one. Outside the loaded state there are no tiles and the button is
    // null.
    retireLayoutItems(m_column);
    m_tiles.clear();
    m_invite = nullptr;
    if (!loaded)
        return;
    m_invite = new CusButton(
        {.label = l10n::inviteStaff(this), .onPressed = [this] { launch(openInvite()); }});
    m_column->addWidget(m_invite);
    // Added under the invite button, so a dealer without staff can still invite someone.
    if (loaded->members.empty()) {
        m_column->addWidget(new EmptyData(
            {.icon = {.name = QStringLiteral("people")}, .title = l10n::noStaffYet(this)}));
    }
    for (const DealerMemberModel &member : loaded->members) {
        // The handler keeps its own copy of the member, because the loop's reference points into a
        // state that may be replaced before the press.
        auto *tile = new StaffTile(
            member, [this, member] { launch(confirmAndRevoke(member)); }, m_content);
        m_tiles.push_back(tile);
        m_column->addWidget(tile);
    }
    m_column->addStretch(1);
    // Refreshed last, when all the tiles are in the column.
    m_heights->refresh();
}

// The member is taken by value: the flow waits for the sheet and for the server, and a rebuild
// meanwhile can destroy the tile whose handler started it.
QCoro::Task<void> StaffPage::confirmAndRevoke(DealerMemberModel member)
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
    auto sheet = showVornaSheet<bool>(
        this,
        [this, name = member.displayName()](VornaSheet &s) {
            return new DailogueYesNoBottomSheet({.onYes = [&s] { s.closeSheet(true); },
                                                 .yesText = l10n::revokeStaffAction(this),
                                                 .title = l10n::revokeStaffTitle(this, name),
                                                 .danger = true},
                                                &s);
        },
        options);
    const std::optional<bool> confirmed = co_await owner.call(std::move(sheet));
    // The answer may be true, false or missing when the sheet closed without one; only true goes
    // on to revoke.
    if (confirmed != true)
        co_return;
    std::exception_ptr failure;
    try {
        auto revoking = m_members->revoke(m_dealerId, member.userId);
        co_await owner.call(std::move(revoking));
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only while the page lives, since OwnerGone has left the flow by then. The message
    // goes by the failure's code.
    if (failure)
        showSnack(this, messageCode(errorCodeOf(failure), this), SnackType::error);
    else
        showSnack(this, l10n::staffRemoved(this), SnackType::success);
}

QCoro::Task<void> StaffPage::openInvite()
{
    const Owner owner(this);
    VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                              .isScrollControlled = true};
    auto sheet = showVornaSheet<bool>(
        this, [dealerId = m_dealerId](VornaSheet &s) { return new InviteStaffSheet(dealerId, &s); },
        options);
    const std::optional<bool> sent = co_await owner.call(std::move(sheet));
    // Without a true from the sheet the flow ends here, with neither a message nor a reload.
    if (sent != true)
        co_return;
    showSnack(this, l10n::inviteSent(this), SnackType::success);
    // The new pending member shows here at once, not on the next visit.
    auto reload = m_members->loadMembers(m_dealerId, true);
    co_await owner.call(std::move(reload));
}

void StaffPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_appBar->setTitle(l10n::staff(this));
        // The button, the tiles and an error take their texts when show() runs, so showing the
        // same state again translates them without a request.
        show(m_members->state());
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
