/*
 * Explains why a role is locked and offers the ways to get it, as the content of a bottom sheet.
 * The constructor fills the texts and buttons for the role, and each button closes the sheet with
 * its Choice. RolePage::showLockedSheet awaits that choice and opens the matching page, so the
 * sheet does no navigation itself. The handle at the top is painted, not laid out, and the top
 * margin has to leave room for it.
 */
#include "role_locked_sheet.h"

#include "core/frame/icon_label_button.h"
#include "core/frame/kit_glyph.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLockedSheetSide = 20;
constexpr int kLockedSheetTop = 14;
constexpr int kLockedSheetBottom = 24;
constexpr QSize kLockedSheetHandle{40, 4};
constexpr int kLockedSheetLock = 30;
constexpr int kLockedSheetButton = 50;
constexpr int kLockedSheetGap = 10;

}  // namespace

// The top margin is 14 + 4 + 16 = 34: the handle's offset, its height and the space beneath it. A
// change to the handle's size moves the content along with it.
RoleLockedSheet::RoleLockedSheet(VornaRole role, QString phone, QWidget *parent)
    : VornaSheetBody(
          {.margins = {kLockedSheetSide, kLockedSheetTop + kLockedSheetHandle.height() + 16,
                       kLockedSheetSide, kLockedSheetBottom},
           .spacing = kLockedSheetGap,
           .actionsGap = kLockedSheetGap + 6,
           .actionsSpacing = kLockedSheetGap},
          parent)
    , m_role(role)
    , m_title(new KitText({.style =
                               [](const VornaTheme &theme) {
                                   TextStyle style = lgSemibold(theme.textPrimary);
                                   style.weight = 700;
                                   style.height = 1.3;
                                   return style;
                               },
                           .alignment = Qt::AlignHCenter}))
    , m_body(new KitText({.style =
                              [](const VornaTheme &theme) {
                                  TextStyle style = smRegular(theme.textSecondary);
                                  style.size = 13.5;
                                  style.height = 1.5;
                                  return style;
                              },
                          .alignment = Qt::AlignHCenter}))
{
    QVBoxLayout *layout = column();
    layout->addWidget(new KitGlyph(VornaIcon{QStringLiteral("lock_outline")}, kLockedSheetLock,
                                   ColorRole::primaryOnSurface),
                      0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_body);
    QVBoxLayout *ways = actions();
    // An agent gets a single way forward, support, and the early return leaves out the partner
    // button and the note about calling.
    if (role == VornaRole::agent) {
        m_title->setText(l10n::roleLockedAgentTitle(this));
        m_body->setText(l10n::roleLockedAgentBody(this));
        ways->addWidget(addButton(l10n::contactSupport(this), QStringLiteral("support_agent"),
                                  false, Choice::support));
        return;
    }
    // Any role but agent gets the merchant texts. From the role page that can only be merchant:
    // customer is never locked, and admin is shown only to accounts that hold it.
    m_title->setText(l10n::roleLockedMerchantTitle(this));
    m_body->setText(l10n::roleLockedMerchantPartnerBody(this));
    ways->addWidget(addButton(l10n::partnerWithVorna(this), QStringLiteral("handshake"), false,
                              Choice::partner));
    ways->addWidget(addButton(l10n::chatWithSupportBtn(this), QStringLiteral("support_agent"), true,
                              Choice::support));
    ways->addSpacing(4);
    // An empty phone number selects the wording without one, so the note never shows a gap where
    // the number belongs.
    const QString call =
        phone.isEmpty() ? l10n::partnerCallNoteNoPhone(this) : l10n::partnerCallNote(this, phone);
    m_note = new KitText({.text = call + QLatin1Char(' ') + l10n::partnerSupportNote(this),
                          .style =
                              [](const VornaTheme &theme) {
                                  TextStyle style = xsRegular(theme.textSecondary);
                                  style.size = 12.5;
                                  style.height = 1.45;
                                  return style;
                              },
                          .alignment = Qt::AlignHCenter});
    ways->addWidget(m_note);
}

// The outlined flag governs three things at once: the icon variant, the button's style and its
// colour, accent for a filled button and primaryOnSurface for an outlined one.
IconLabelButton *RoleLockedSheet::addButton(QString label, QString icon, bool outlined,
                                            Choice choice)
{
    auto *button =
        new IconLabelButton({.label = std::move(label),
                             .icon = VornaIcon{std::move(icon), outlined},
                             .color = outlined ? ColorRole::primaryOnSurface : ColorRole::accent,
                             .outlined = outlined,
                             .minHeight = kLockedSheetButton,
                             .radius = 14},
                            [this, choice] { VornaSheet::pop(this, choice); });
    m_buttons.push_back(button);
    return button;
}

void RoleLockedSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme().border);
    // Centred by halving the free width: a sheet 390 wide puts the handle at (390 - 40) / 2 = 175.
    // Dividing by 2.0 keeps the half pixel of an odd width.
    const QRectF handle((width() - kLockedSheetHandle.width()) / 2.0, kLockedSheetTop,
                        kLockedSheetHandle.width(), kLockedSheetHandle.height());
    // A radius of 2 is half the handle's height of 4, which makes its ends fully round.
    painter.drawRoundedRect(handle, 2, 2);
}

}  // namespace vorna
