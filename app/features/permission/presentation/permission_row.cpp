/*
 * Turns a permission's status into what its row shows. setStatus maps the status to a group, then
 * sets the pill, the button's visibility and its label from that group. The button runs the same
 * callback in each state, so the owner of the row reads group() to decide between asking and
 * opening the settings.
 */
#include "permission_row.h"

#include "features/insurance/api/claim_chip.h"

#include "core/frame/kit_glyph.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPermissionRowPadding = 16;
constexpr int kPermissionGlyphSize = 24;

}  // namespace

// An unknown status counts as not decided, so the user is still offered the button to ask. So does
// a status that is neither allowed, permanently denied nor restricted.
PermissionGroup permissionGroupOf(std::optional<PermissionStatus> status)
{
    if (!status)
        return PermissionGroup::notDecided;
    if (isAllowed(*status))
        return PermissionGroup::granted;
    if (*status == PermissionStatus::permanentlyDenied || *status == PermissionStatus::restricted)
        return PermissionGroup::blocked;
    return PermissionGroup::notDecided;
}

// The fixed parts are built here, with the head layout kept so that setStatus can add the pill to
// it.
PermissionRow::PermissionRow(Args args, QWidget *parent)
    : QWidget(parent)
    , m_card(new VornaCard(VornaCard::Direction::column, kPermissionRowPadding))
    , m_action(new CusButton({}))
    , m_onAction(std::move(args.onAction))
{
    auto *cardHolder = new QVBoxLayout(this);
    cardHolder->setContentsMargins(0, 0, 0, 0);
    cardHolder->addWidget(m_card);
    m_card->boxLayout()->setSpacing(Spacing::s8);
    m_head = new QHBoxLayout;
    m_head->setSpacing(Spacing::s12);
    m_head->addWidget(new KitGlyph(VornaIcon{args.icon}, kPermissionGlyphSize,
                                   ColorRole::primaryOnSurface));
    // Stretch 1 lets the title take the spare width, which pushes the pill to the end of the row.
    m_head->addWidget(new KitText({.key = args.title,
                                   .style = TextLook{TextStyleName::mdSemibold,
                                                     ColorRole::textPrimary}}),
                      1);
    m_card->boxLayout()->addLayout(m_head);
    m_card->addWidget(new KitText(
        {.key = args.why, .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    m_card->addWidget(m_action);
    m_card->boxLayout()->setAlignment(m_action, Qt::AlignLeft);
    // Comes last because it uses m_head and m_action. The row thus has a pill and a button label
    // before a status is read.
    setStatus(std::nullopt);
}

void PermissionRow::setStatus(std::optional<PermissionStatus> status)
{
    m_group = permissionGroupOf(status);
    // The pill is replaced, not changed, so a pointer from pill() is good only until the next
    // call. Deleting the widget also takes it out of the layout, and on the first call the pointer
    // is null, which delete ignores.
    delete m_pill;
    const TextKey label = m_group == PermissionGroup::granted   ? TextKey(&l10n::permissionStatusGranted)
                          : m_group == PermissionGroup::blocked ? TextKey(&l10n::permissionStatusDenied)
                                                                : TextKey(&l10n::permissionStatusNotSet);
    // Blocked and not decided share the muted tone; the label tells them apart.
    m_pill = new ClaimChip(label, m_group == PermissionGroup::granted ? ClaimChip::Tone::success
                                                                       : ClaimChip::Tone::muted);
    m_head->addWidget(m_pill);
    m_action->setVisible(m_group != PermissionGroup::granted);
    const bool blocked = m_group == PermissionGroup::blocked;
    // The callback is copied because each status change sets the arguments again. For a granted
    // permission they are set too, on a hidden button.
    m_action->setArgs({.labelKey = blocked ? TextKey(&l10n::openSettings) : TextKey(&l10n::onboardingAllow),
                       .glyph = VornaIcon{blocked ? QStringLiteral("settings")
                                                  : QStringLiteral("check_circle")},
                       .variant = CusButtonVariant::link,
                       .onPressed = m_onAction});
}

}  // namespace vorna
