#include "ledger_row_paint.h"

#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "l10n/l10n.h"
#include "l10n/text_key.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kLedgerRowPaddingV = 12;
constexpr qreal kLedgerRowPaddingH = 16;
constexpr qreal kLedgerRowLineGap = 2;
constexpr qreal kLedgerRowPointsGap = 12;

TextStyle ledgerLabelStyle(const VornaTheme &theme)
{
    return smMedium(theme.textPrimary);
}

TextStyle ledgerTimeStyle(const VornaTheme &theme)
{
    return xsRegular(theme.textSecondary);
}

TextStyle ledgerPointsStyle(const QWidget *context, bool negative)
{
    const VornaTheme &theme = VornaTheme::of(context);
    const QColor colour = negative ? theme.danger : successColor(context);
    return withTabularNums(mdSemibold(readableOn(colour, theme.surface, theme.textContrast)));
}

// Empty until the context stands under localizations.
QString kindLabel(const QString &kind, const QWidget *context)
{
    TextKey key;
    if (kind == u"earn")
        key = &l10n::pointsEarnedLabel;
    else if (kind == u"redeem")
        key = &l10n::pointsRedeemedLabel;
    else if (kind == u"refund")
        key = &l10n::pointsRefundedLabel;
    else
        return kind;
    return key.read(context).value_or(QString());
}

}  // namespace

LedgerRowText LedgerRowText::of(const LoyaltyLedgerItem &item, const QWidget *context)
{
    return {.label = item.note.isEmpty() ? kindLabel(item.kind, context) : item.note,
            .time = formatInKathmandu(item.occurredAt),
            .points = item.points >= 1 ? QStringLiteral("+%1").arg(item.points)
                                       : QString::number(item.points),
            .negative = item.points < 0};
}

LedgerRowGeometry LedgerRowGeometry::measure(const LedgerRowText &text, int width, qreal scale,
                                             const QWidget *context)
{
    const VornaTheme &theme = VornaTheme::of(context);
    const QFontMetricsF points(ledgerPointsStyle(context, text.negative).font(scale));
    const qreal pointsWidth = points.horizontalAdvance(text.points) + 1;
    const qreal left = kLedgerRowPaddingH;
    const qreal textWidth =
        qMax<qreal>(1, width - 2 * kLedgerRowPaddingH - pointsWidth - kLedgerRowPointsGap);
    const QFontMetricsF label(ledgerLabelStyle(theme).font(scale));
    const QFontMetricsF time(ledgerTimeStyle(theme).font(scale));
    const qreal labelHeight =
        label.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, text.label).height();
    LedgerRowGeometry geometry;
    geometry.label = QRectF(left, kLedgerRowPaddingV, textWidth, labelHeight);
    geometry.time =
        QRectF(left, geometry.label.bottom() + kLedgerRowLineGap, textWidth, time.height());
    const qreal textBottom = geometry.time.bottom();
    const qreal contentHeight = qMax(textBottom - kLedgerRowPaddingV, points.height());
    geometry.height = int(std::ceil(contentHeight + 2 * kLedgerRowPaddingV));
    geometry.points = QRectF(width - kLedgerRowPaddingH - pointsWidth,
                             (geometry.height - points.height()) / 2, pointsWidth, points.height());
    return geometry;
}

void LedgerRowGeometry::paint(QPainter &painter, const LedgerRowText &text, int width, qreal scale,
                              const QWidget *context) const
{
    const VornaTheme &theme = VornaTheme::of(context);
    const auto draw = [&painter, scale](const QRectF &box, const TextStyle &style,
                                        const QString &shown, int flags) {
        painter.setFont(style.font(scale));
        painter.setPen(style.color);
        painter.drawText(box, flags, shown);
    };
    draw(label, ledgerLabelStyle(theme), text.label, Qt::AlignLeft | Qt::TextWordWrap);
    draw(time, ledgerTimeStyle(theme), text.time, Qt::AlignLeft | Qt::TextSingleLine);
    draw(points, ledgerPointsStyle(context, text.negative), text.points,
         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
    painter.fillRect(QRectF(0, height - 1, width, 1), theme.divider);
}

}  // namespace vorna
