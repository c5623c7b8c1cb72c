/*
 * Measures and paints a pressable row by hand, with a wrapping label on the left and a chevron at
 * the right edge. Measuring and painting share textWidth() and labelStyle(), so the label wraps at
 * the same width in both.
 */
#include "admin_audit_link.h"

#include "admin_access_card.h"

#include "core/widget/kit/vorna_icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kAuditLinkPaddingDown = 10;
constexpr int kAuditLinkChevron = 20;
constexpr int kAuditLinkGap = 8;
constexpr qreal kAuditLinkRadius = 8;

}  // namespace

AdminAuditLink::AdminAuditLink(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A new label can change both the width and the number of lines, so the layout has to ask for the
// size again.
void AdminAuditLink::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

QColor AdminAuditLink::ink() const
{
    return AdminAccessCard::inkOn(theme());
}

TextStyle AdminAuditLink::labelStyle() const
{
    return smSemibold(ink());
}

// The chevron and its gap take 28, so a row 200 wide leaves 172 for the label.
int AdminAuditLink::textWidth(int width) const
{
    return qMax(1, width - kAuditLinkChevron - kAuditLinkGap);
}

int AdminAuditLink::heightForWidth(int width) const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    const QRectF text =
        metrics.boundingRect(QRectF(0, 0, textWidth(width), 1e6), Qt::TextWordWrap, m_label);
    // Font metrics give only the number of lines; the height comes from the style's own line
    // height. A text 34 high with metrics of 17 is two lines, and at a line height of 20 the row
    // becomes 40 + 20 = 60. An empty label still counts as one line.
    const qreal lines = qMax(1.0, std::round(text.height() / metrics.height()));
    const qreal textHeight = lines * labelStyle().lineHeight(textScale());
    return qCeil(qMax<qreal>(textHeight, kAuditLinkChevron)) + 2 * kAuditLinkPaddingDown;
}

QSize AdminAuditLink::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    // The width of the label on a single line, rounded up so that a fraction of a pixel does not
    // force a wrap.
    const int width = qCeil(metrics.horizontalAdvance(m_label)) + kAuditLinkGap + kAuditLinkChevron;
    return {width, heightForWidth(width)};
}

QSize AdminAuditLink::minimumSizeHint() const
{
    // At 60 wide the label wraps within 32.
    return {kAuditLinkChevron * 3, heightForWidth(kAuditLinkChevron * 3)};
}

void AdminAuditLink::paintEvent(QPaintEvent *)
{
    const TextStyle style = labelStyle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontOf(style));
    painter.setPen(style.color);
    const QRectF text(0, kAuditLinkPaddingDown, textWidth(width()),
                      height() - 2 * kAuditLinkPaddingDown);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_label);
    const QRectF chevron(width() - kAuditLinkChevron, (height() - kAuditLinkChevron) / 2.0,
                         kAuditLinkChevron, kAuditLinkChevron);
    paintVornaIcon(painter, chevron, {.name = QStringLiteral("chevron_right")}, kAuditLinkChevron,
                   style.color);
    paintFocusRing(painter, QRectF(rect()), kAuditLinkRadius, style.color);
}

}  // namespace vorna
