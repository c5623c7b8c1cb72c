/*
 * Builds one member's row: an icon, the name above a role line, and a remove button for everyone
 * but the owner. The constructor settles all of it from the member's role and invitation, so a
 * changed member needs a new tile. A press on the button only runs the callback; asking for
 * confirmation and removing are left to the caller.
 */
#include "staff_tile.h"

#include "features/desk/presentation/views/desk_order_texts.h"

#include "core/frame/fit_row.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

StaffTile::StaffTile(DealerMemberModel member, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
{
    m_roleLine = deskRoleLabel(parent, m_member.role);
    // An invited member of role "delivery" thus reads as the delivery label, " · " and the pending
    // text.
    if (m_member.isInvited())
        m_roleLine += QStringLiteral(" · ") + l10n::pendingInvite(parent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s8, Spacing::s8);
    row->setSpacing(Spacing::s12);
    auto *icon = new VornaIconButton(
        {.icon = {.name = m_member.isInvited() ? QStringLiteral("hourglass_empty")
                                               : QStringLiteral("person")},
         .color = ColorRole::primaryOnSurface});
    // This button is only a picture here and has no handler, so the keyboard focus passes it by.
    icon->setFocusPolicy(Qt::NoFocus);
    row->addWidget(icon, 0, Qt::AlignTop);
    // The texts take the row's room; the button keeps its label's width, and goes under the
    // texts where the name or number does not fit beside it.
    auto *textBox = new QWidget;
    auto *texts = new QVBoxLayout(textBox);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::s2);
    auto *name = new KitText({.text = m_member.displayName(),
                              .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}});
    texts->addWidget(name);
    texts->addWidget(
        new KitText({.text = m_roleLine,
                     .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    // The owner's row ends here: no button is made, onRemove goes unused and the texts take the
    // remaining width.
    if (m_member.role == u"owner") {
        textBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(textBox, 1);
        return;
    }
    m_remove = new VornaTextButton(l10n::revokeStaffAction(parent), std::move(onRemove));
    m_remove->setColors(ColorRole::danger, ColorRole::surface);
    row->addWidget(
        new FitRow({.lead = textBox, .trail = m_remove, .whole = {name}, .spacing = Spacing::s12}),
        1);
}

}  // namespace vorna
