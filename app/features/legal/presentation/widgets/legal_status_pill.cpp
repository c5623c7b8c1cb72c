/*
 * Paints a small rounded label with one of two texts and colour pairs, chosen by a flag fixed at
 * construction. Text, colours and font are worked out anew for each paint and size request, so
 * nothing cached can go stale.
 */
#include "legal_status_pill.h"

#include "core/theme/app_theme.h"
#include "core/widget/kit/page_ink.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kLegalPillPaddingX = 10;
constexpr int kLegalPillPaddingY = 4;

}  // namespace

LegalStatusPill::LegalStatusPill(bool accepted, QWidget *parent)
    : KitWidget(parent)
    , m_accepted(accepted)
{
    // The pill takes exactly its sizeHint(), so the layout never stretches it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString LegalStatusPill::text() const
{
    return m_accepted ? l10n::legalAcceptedBtn(this) : l10n::legalNotAcceptedLbl(this);
}

QColor LegalStatusPill::fillColor() const
{
    if (m_accepted)
        return PageInk::toneBadge(theme(), successColor(this), kToneWash).fill;
    return PageInk::tinted(theme(), PageInk::Tint::accent).fill;
}

QColor LegalStatusPill::textColor() const
{
    if (m_accepted)
        return PageInk::toneBadge(theme(), successColor(this), kToneWash).text;
    return PageInk::tinted(theme(), PageInk::Tint::accent).ink;
}

TextStyle LegalStatusPill::textStyle() const
{
    return xsSemibold(textColor());
}

// Adds the padding on both sides: a text 60 wide gives 80. The line height is rounded up before
// its padding, so 16.2 gives 17 + 8 = 25 and the text is not cut.
QSize LegalStatusPill::sizeHint() const
{
    const QFontMetrics metrics(fontOf(textStyle()));
    return {metrics.horizontalAdvance(text()) + 2 * kLegalPillPaddingX,
            qCeil(textStyle().lineHeight(textScale())) + 2 * kLegalPillPaddingY};
}

void LegalStatusPill::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(text());
        // The new text may differ in width; this makes the layout ask for sizeHint() again.
        updateGeometry();
    }
    KitWidget::changeEvent(event);
}

void LegalStatusPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    const QRectF box(rect());
    // A radius of half the height makes the ends semicircles.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(fontOf(textStyle()));
    painter.setPen(textColor());
    painter.drawText(box, Qt::AlignCenter, text());
}

}  // namespace vorna
