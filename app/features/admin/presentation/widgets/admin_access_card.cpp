/*
 * Builds a tinted panel with an icon and title, a policy text and a link that opens the audit log.
 * The panel's fill and the ink of its texts are derived from the theme by two static functions,
 * and the link takes its ink from the same one, so the colours stay matched. The texts are read
 * once when the card is built and again on each language change.
 */
#include "admin_access_card.h"

#include "admin_audit_link.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "features/admin/api/admin_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kAccessCardRadius = 8;
constexpr int kAccessCardPadding = 16;
constexpr int kAccessCardGap = 8;
constexpr int kAccessCardIcon = 24;

}  // namespace

// The texts and the link start without a parent; adding them to the layouts hands them to the
// panel and the head widget. Their styles are functions of the theme, not fixed colours.
AdminAccessCard::AdminAccessCard(QWidget *parent)
    : QWidget(parent)
    , m_title(
          new KitText({.style = [](const VornaTheme &theme) { return lgSemibold(inkOn(theme)); }}))
    , m_policy(
          new KitText({.style = [](const VornaTheme &theme) { return smRegular(inkOn(theme)); }}))
    , m_link(new AdminAuditLink([this] { launch(openAuditLog()); }))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new RoundedPanel({.radius = kAccessCardRadius, .fill = surfaceOf});
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(kAccessCardPadding, kAccessCardPadding, kAccessCardPadding,
                               kAccessCardPadding / 2);
    column->setSpacing(kAccessCardGap);
    // A widget rather than a nested layout, which would keep an earlier height.
    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(kAccessCardGap);
    headRow->addWidget(new KitGlyph({.name = QStringLiteral("admin_panel_settings")},
                                    kAccessCardIcon, ColorRole::primaryOnSurface),
                       0, Qt::AlignTop);
    headRow->addWidget(m_title, 1);
    column->addWidget(head);
    column->addWidget(m_policy);
    column->addWidget(m_link);
    readTexts();
}

QColor AdminAccessCard::surfaceOf(const VornaTheme &theme)
{
    return composeOver(theme.primaryTint, theme.surface);
}

// The ink is chosen against the tint already laid over the surface, because that is the colour the
// panel is filled with.
QColor AdminAccessCard::inkOn(const VornaTheme &theme)
{
    return readableOn(theme.primary, surfaceOf(theme), theme.textContrast);
}

// Without a navigator above the card the tap does nothing.
QCoro::Task<void> AdminAccessCard::openAuditLog()
{
    const Owner owner(this);
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        co_await owner.call(navigator->push(kAuditLogRoute));
}

void AdminAccessCard::readTexts()
{
    m_title->setText(l10n::adminAccessCard(this));
    m_policy->setText(l10n::adminAccessPolicy(this));
    m_link->setLabel(l10n::viewAuditLog(this));
}

void AdminAccessCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
