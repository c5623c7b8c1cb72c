#include "counter_sidebar_row.h"

#include "core/theme/readable_color.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kRowChip = 30;
constexpr qreal kRowChipIcon = 18;
constexpr qreal kRowPadding = 8;
constexpr qreal kRowGap = 10;
constexpr qreal kRowRadius = 10;
constexpr int kRowMinHeight = 44;
constexpr int kRailRowSide = 52;
// The rail is 72 pixels wide, 71 inside its border: its rows stay inside it at any text scale.
constexpr int kRailRowMaxSide = 64;
constexpr int kRowLabelLines = 2;

// The label's lines in width, the last one cut with an ellipsis.
QStringList rowLines(const QString &text, const QFont &font, qreal width)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int start = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == kRowLabelLines - 1) {
            lines << QFontMetricsF(font).elidedText(text.mid(start), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        start = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

CounterSidebarRow::CounterSidebarRow(Args args, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_args(std::move(args))
    , m_highlight(m_args.selected ? 1 : 0)
{
    m_highlightAnimation.setDuration(kSelectMs);
    connect(&m_highlightAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) {
                m_highlight = value.toReal();
                update();
            });
    setAccessibleName(m_args.label);
    if (m_args.rail) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
}

CounterSidebarRow::~CounterSidebarRow()
{
    if (m_tipTimer)
        Clock::current().cancelTimer(m_tipTimer);
}

bool CounterSidebarRow::event(QEvent *event)
{
    if (m_args.rail) {
        switch (event->type()) {
        case QEvent::Enter:
            if (!m_tipTimer) {
                m_tipTimer = Clock::current().startTimer(kRailTipDelay, [this] {
                    m_tipTimer = 0;
                    if (underMouse())
                        QToolTip::showText(mapToGlobal(QPoint(width() + 6, height() / 2)),
                                           m_args.label, this);
                });
            }
            break;
        case QEvent::Leave:
            if (m_tipTimer)
                Clock::current().cancelTimer(std::exchange(m_tipTimer, 0));
            QToolTip::hideText();
            break;
        case QEvent::ToolTip:
            // The rail's own tip, beside the row, stands in for the one below the pointer.
            return true;
        default:
            break;
        }
    }
    return KitPressable::event(event);
}

void CounterSidebarRow::setSelected(bool selected)
{
    if (selected == m_args.selected)
        return;
    m_args.selected = selected;
    announceCheckedChange();
    updateGeometry();
    m_highlightAnimation.stop();
    const qreal target = selected ? 1 : 0;
    if (reducedMotion() || !isVisible()) {
        m_highlight = target;
        update();
        return;
    }
    m_highlightAnimation.setStartValue(m_highlight);
    m_highlightAnimation.setEndValue(target);
    m_highlightAnimation.start();
}

QFont CounterSidebarRow::labelFont() const
{
    return fontOf(m_args.selected ? smSemibold(theme().textPrimary)
                                  : smMedium(theme().textPrimary));
}

QRectF CounterSidebarRow::chipRect() const
{
    qreal side = kRowChip * qMax<qreal>(1, textScale() * 0.8);
    if (m_args.rail)
        side = qMin(side, qreal(kRailRowMaxSide - 16));
    if (m_args.rail)
        return {(width() - side) / 2, (height() - side) / 2, side, side};
    return {kRowPadding, (height() - side) / 2, side, side};
}

QRectF CounterSidebarRow::labelRect(qreal width) const
{
    const qreal left = kRowPadding + kRowChip * qMax<qreal>(1, textScale() * 0.8) + kRowGap;
    return {left, 0, qMax<qreal>(0, width - left - kRowPadding), 0};
}

QSize CounterSidebarRow::sizeHint() const
{
    if (m_args.rail) {
        const int side =
            qMin(kRailRowMaxSide, qCeil(kRailRowSide * qMax<qreal>(1, textScale() * 0.8)));
        return {side, side};
    }
    return {200, heightForWidth(200)};
}

int CounterSidebarRow::heightForWidth(int width) const
{
    if (m_args.rail)
        return sizeHint().height();
    const QFont font = labelFont();
    const qsizetype lines = rowLines(m_args.label, font, labelRect(width).width()).size();
    const qreal text = QFontMetricsF(font).lineSpacing() * qreal(qMax<qsizetype>(1, lines));
    return qMax(qCeil(kRowMinHeight * qMax<qreal>(1, textScale() * 0.8)),
                qCeil(text + 2 * kRowPadding));
}

void CounterSidebarRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box = QRectF(rect()).adjusted(4, 2, -4, -2);
    // The highlight and the chip blend towards their selected colours as it moves in.
    const auto blend = [this](const QColor &from, const QColor &to) {
        return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * float(m_highlight),
                                from.greenF() + (to.greenF() - from.greenF()) * float(m_highlight),
                                from.blueF() + (to.blueF() - from.blueF()) * float(m_highlight));
    };
    const QColor background = blend(colors.surface, colors.primaryTint);
    if (m_highlight > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(box, kRowRadius, kRowRadius);
    }
    const QRectF chip = chipRect();
    const QColor chipColor = blend(colors.surfaceMuted, colors.primary);
    painter.setPen(Qt::NoPen);
    painter.setBrush(chipColor);
    painter.drawRoundedRect(chip, 8, 8);
    const QColor iconColor = m_highlight > 0.5
                                 ? readableOn(colors.surface, chipColor, colors.markContrast)
                                 : readableOn(colors.textSecondary, chipColor, colors.markContrast);
    paintVornaIcon(painter, chip, m_args.icon, chip.height() * kRowChipIcon / kRowChip, iconColor);
    if (!m_args.rail) {
        const QFont font = labelFont();
        const QRectF room = labelRect(width());
        const QStringList lines = rowLines(m_args.label, font, room.width());
        const qreal lineHeight = QFontMetricsF(font).lineSpacing();
        qreal top = (height() - lineHeight * qreal(lines.size())) / 2;
        painter.setFont(font);
        painter.setPen(readableOn(m_highlight > 0.5 ? colors.onPrimaryTint : colors.textPrimary,
                                  background, colors.textContrast));
        for (const QString &line : lines) {
            painter.drawText(QRectF(room.left(), top, room.width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            top += lineHeight;
        }
    }
    paintFocusRing(painter, box, kRowRadius);
}

}  // namespace vorna
