/*
 * Draws a row by hand: ground and divider first, then the time at the top right, and in the space
 * left of it either a log line or the method, status and address. The record comes straight from
 * the model's recordAt(), not through data(). Painting and sizeHint() share the padding and the
 * text scale, so both must change together.
 */
#include "inspector_call_delegate.h"

#include "inspector_call_model.h"

#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kPadding = 12;

}  // namespace

InspectorCallDelegate::InspectorCallDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QSize InspectorCallDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // One semibold and one regular line, each with 1.3 times its line height; the colour has no
    // part in it, so an empty one will do. Two line heights of 21 give 54.6, rounded up to 55, and
    // with the padding a row of 79.
    const qreal lines = smSemibold(QColor()).lineHeight(m_textScale) * 1.3 +
                        smRegular(QColor()).lineHeight(m_textScale) * 1.3;
    return QSize(option.rect.width(), qCeil(lines) + 2 * kPadding);
}

void InspectorCallDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    // The view has to show InspectorCallModel directly: behind a proxy model the cast gives null
    // and the row stays unpainted.
    const auto *model = qobject_cast<const InspectorCallModel *>(index.model());
    if (!model)
        return;
    const InspectorRecord &record = model->recordAt(index.row());
    const VornaTheme &theme = VornaTheme::of(option.widget);
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    // Every text is made readable on the row, tinted while selected.
    const QColor ground = selected ? theme.primaryTint : theme.surface;
    const auto ink = [&](const QColor &color) {
        return readableOn(color, ground, theme.textContrast);
    };
    painter->fillRect(option.rect, ground);
    painter->setPen(theme.divider);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    const QRect area = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const TextStyle timeStyle = xsRegular(ink(theme.textTertiary));
    const QString time = record.time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    const QFont timeFont = timeStyle.font(m_textScale);
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(time);
    painter->setFont(timeFont);
    painter->setPen(timeStyle.color);
    painter->drawText(area, Qt::AlignRight | Qt::AlignTop, time);

    // Keeps the text clear of the time. In a row 400 wide the padded area is 376; a time 50 wide
    // leaves 376 - 50 - 12 = 314.
    const QRect text = area.adjusted(0, 0, -(timeWidth + kPadding), 0);
    const TextStyle headStyle = smSemibold(ink(theme.primaryOnSurface));
    const QFont headFont = headStyle.font(m_textScale);
    const int headHeight = QFontMetrics(headFont).height();
    // A log entry has no call to show, so its line takes the whole text area, and this branch must
    // restore the painter itself before it returns.
    if (record.isLog()) {
        const TextStyle lineStyle = smRegular(ink(theme.textSecondary));
        painter->setFont(lineStyle.font(m_textScale));
        painter->setPen(lineStyle.color);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          record.logLine);
        painter->restore();
        return;
    }

    painter->setFont(headFont);
    painter->setPen(headStyle.color);
    // The space is measured with the method and so makes the gap before the status, which is drawn
    // in the same font.
    const QString method = record.method + u' ';
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, method);
    const int methodWidth = QFontMetrics(headFont).horizontalAdvance(method);
    // No answer (0) is coloured as a failure like 404 or 500; a 302 is not.
    const bool failed = record.status == 0 || record.status >= 400;
    const TextStyle statusStyle = smSemibold(ink(failed ? theme.danger : theme.textSecondary));
    painter->setPen(statusStyle.color);
    painter->drawText(text.adjusted(methodWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      record.status > 0 ? QString::number(record.status) : QStringLiteral("—"));

    const TextStyle urlStyle = smRegular(ink(theme.textPrimary));
    const QFont urlFont = urlStyle.font(m_textScale);
    painter->setFont(urlFont);
    painter->setPen(urlStyle.color);
    const QRect urlRect = text.adjusted(0, headHeight + 4, 0, 0);
    // Cut in the middle, so that both the host and the end of a long address stay visible.
    painter->drawText(
        urlRect, Qt::AlignLeft | Qt::AlignTop,
        QFontMetrics(urlFont).elidedText(record.url, Qt::ElideMiddle, urlRect.width()));
    painter->restore();
}

}  // namespace vorna
