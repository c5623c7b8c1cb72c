/*
 * Collects a phone number and one of two roles, and sends them as an invitation through the
 * members cubit looked up from the parent. submit() runs the whole path: it checks and normalises
 * the number, sends it, then closes the sheet with true or shows the reason under the roles. While
 * a send is out, m_busy refuses another, and setBusy() keeps the button's look in step with it.
 */
#include "invite_staff_sheet.h"

#include "features/desk/presentation/cubit/dealer_members_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/form_validator.h"
#include "core/frame/flow_row.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QVBoxLayout>

namespace vorna {

InviteStaffSheet::InviteStaffSheet(QString dealerId, QWidget *parent)
    : OrderSheetSurface(parent)
    , m_members(read<DealerMembersCubit>(parent))
    , m_dealerId(std::move(dealerId))
{
    column()->addWidget(
        new KitText({.text = l10n::inviteStaff(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    m_phone = new CusTextForm(
        {.label = l10n::phoneNumber(this),
         .hint = l10n::invitePhoneHint(this),
         .keyboardType = KeyboardType::phone,
         .validator = [this](const QString &text) { return phoneValidator(this, text); },
         .textColor = ColorRole::textPrimary});
    column()->addWidget(m_phone);
    column()->addWidget(
        new KitText({.text = l10n::inviteRoleLabel(this),
                     .style = TextLook{TextStyleName::smMedium, ColorRole::textSecondary}}));
    auto *roles = new FlowRow(Spacing::s8);
    // The chips' starting values must agree with the initial m_role, "delivery", since
    // chooseRole() has not run yet.
    m_delivery = new CusFilterChip(l10n::roleDelivery(this), true,
                                   [this](bool) { chooseRole(QStringLiteral("delivery")); });
    m_manager = new CusFilterChip(l10n::roleManager(this), false,
                                  [this](bool) { chooseRole(QStringLiteral("manager")); });
    roles->add(m_delivery);
    roles->add(m_manager);
    column()->addWidget(roles);
    m_error = new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::danger}});
    m_error->setVisible(false);
    column()->addWidget(m_error);
    m_send =
        new CusButton({.label = l10n::sendInvite(this), .onPressed = [this] { launch(submit()); }});
    actions()->addWidget(m_send);
    column()->addStretch(1);
}

QString InviteStaffSheet::errorText() const
{
    // A widget counts as visible only when its parents are too, so this is also empty while the
    // sheet is hidden.
    return m_error->isVisible() ? m_error->text() : QString();
}

void InviteStaffSheet::chooseRole(const QString &role)
{
    // Exactly one role stays chosen.
    m_role = role;
    // Both chips are set on each press, so pressing the chosen one again leaves it on.
    m_delivery->setValue(role == u"delivery");
    m_manager->setValue(role == u"manager");
}

void InviteStaffSheet::setBusy(bool busy)
{
    m_busy = busy;
    // The arguments are set as a whole, so the present ones are copied first to keep the label and
    // the handler.
    CusButton::Args args = m_send->args();
    args.busy = busy;
    m_send->setArgs(std::move(args));
}

QCoro::Task<void> InviteStaffSheet::submit()
{
    const Owner owner(this);
    // Busy is tested first, so a press during a send does not validate the field again.
    if (m_busy || !m_phone->validate())
        co_return;
    // The check passes for "+977 981-234 5678" too: the server gets the ten digits it checked.
    const std::optional<QString> phone = tryNormalizeNepalMobile(m_phone->text());
    if (!phone)
        co_return;
    setBusy(true);
    m_error->setVisible(false);
    std::exception_ptr failure;
    try {
        auto inviting = m_members.invite(m_dealerId, *phone, m_role);
        co_await owner.call(std::move(inviting));
    } catch (const OwnerGone &) {
        // The sheet is gone, so the steps below, which use its members, must not run.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Busy stays on while the sheet closes, so no second invitation can start from it.
        VornaSheet::pop(this, true);
        co_return;
    }
    setBusy(false);
    try {
        // Thrown again only to sort it by type: an ApiException has a code to put into words,
        // anything else gets the general text.
        std::rethrow_exception(failure);
    } catch (const ApiException &error) {
        m_error->setText(messageCode(error.code(), this));
    } catch (...) {
        m_error->setText(l10n::somethingWentWrong(this));
    }
    m_error->setVisible(true);
}

}  // namespace vorna
