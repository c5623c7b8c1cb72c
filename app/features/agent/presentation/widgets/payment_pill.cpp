/*
 * Draws a rounded label whose words and colours both follow from one payment state string. Both
 * are looked up afresh for each paint and size request, so a change of appearance or language
 * needs no stored value refreshed, only a new size from the layout.
 */
#include "payment_pill.h"

#include "core/theme/app_theme.h"
#include "core/widget/kit/page_ink.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kPaymentPillPadX = 10;
constexpr int kPaymentPillPadY = 3;

}  // namespace

PaymentPill::PaymentPill(QString paymentState, QWidget *parent)
    : KitWidget(parent)
    , m_state(std::move(paymentState))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString PaymentPill::text() const
{
    // Without localizations the raw state string stands in for the label.
    if (!AppLocalizations::of(this))
        return m_state;
    if (m_state == u"paid")
        return l10n::settlementPaid(this);
    if (m_state == u"on_account")
        return l10n::payLaterOption(this);
    return l10n::settlementUnpaid(this);
}

TextStyle PaymentPill::style() const
{
    return xsSemibold(colors().first);
}

// (text, fill)
std::pair<QColor, QColor> PaymentPill::colors() const
{
    const VornaTheme &t = theme();
    if (m_state == u"paid") {
        const PageInk::Badge badge = PageInk::toneBadge(t, successColor(this), kToneWash);
        return {badge.text, badge.fill};
    }
    const PageInk::Tinted tinted =
        PageInk::tinted(t, m_state == u"on_account" ? PageInk::Tint::muted : PageInk::Tint::accent);
    return {tinted.ink, tinted.fill};
}

QSize PaymentPill::sizeHint() const
{
    // A label 40 wide in a font 16 high gives a pill of 60 by 22.
    const QFontMetrics metrics(fontOf(style()));
    return {metrics.horizontalAdvance(text()) + 2 * kPaymentPillPadX,
            metrics.height() + 2 * kPaymentPillPadY};
}

void PaymentPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto [ink, fill] = colors();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF box = rect();
    // Half the height as radius makes the ends full half circles, such as 11 for a height of 22.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(ink);
    painter.setFont(fontOf(style()));
    painter.drawText(box, Qt::AlignCenter, text());
}

void PaymentPill::appearanceChanged()
{
    KitWidget::appearanceChanged();
    // The label's font may differ in the new appearance, and the fixed size policy ties the pill
    // to its size hint.
    updateGeometry();
}

void PaymentPill::changeEvent(QEvent *event)
{
    // A translated label can be wider or narrower, so the layout has to read the size hint again.
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    KitWidget::changeEvent(event);
}

}  // namespace vorna
