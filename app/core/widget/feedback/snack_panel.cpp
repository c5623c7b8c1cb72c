#include "snack_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {
constexpr int kSnackPanelPadding = 14;
constexpr int kSnackPanelIcon = 18;
constexpr int kSnackPanelGap = 10;
constexpr int kSnackPanelClose = 18;
constexpr qreal kSnackPanelRadius = 10;
}  // namespace

SnackPanel::SnackPanel(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setAccessibleName(m_args.message);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

TextStyle SnackPanel::messageStyle() const
{
    // White, 14 px, weight 500.
    return smMedium(Qt::white);
}

QRect SnackPanel::actionRect() const
{
    if (!hasAction())
        return {};
    const QFontMetrics metrics(fontOf(smSemibold(QColor())));
    const int w = metrics.horizontalAdvance(m_args.actionLabel) + 16;
    const int right =
        width() - kSnackPanelPadding - (m_args.closable ? kSnackPanelClose + kSnackPanelGap : 0);
    const int h = metrics.height() + 8;
    const int firstLine = QFontMetrics(fontOf(messageStyle())).height();
    return QRect(right - w, kSnackPanelPadding + (firstLine - h) / 2, w, h);
}

QRect SnackPanel::closeRect() const
{
    if (!m_args.closable)
        return {};
    return QRect(width() - kSnackPanelPadding - kSnackPanelClose, kSnackPanelPadding,
                 kSnackPanelClose, kSnackPanelClose);
}

QRect SnackPanel::messageRect(int width) const
{
    int right = width - kSnackPanelPadding;
    if (m_args.closable)
        right -= kSnackPanelClose + kSnackPanelGap;
    if (hasAction()) {
        const QFontMetrics metrics(fontOf(smSemibold(QColor())));
        right -= metrics.horizontalAdvance(m_args.actionLabel) + 16 + kSnackPanelGap;
    }
    const int left = kSnackPanelPadding + kSnackPanelIcon + kSnackPanelGap;
    return QRect(left, kSnackPanelPadding, qMax(1, right - left), 0);
}

int SnackPanel::heightForWidth(int width) const
{
    const QRect box = messageRect(width);
    const QFontMetrics metrics(fontOf(messageStyle()));
    const QRect text =
        metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, m_args.message);
    return qMax(text.height(), qMax(kSnackPanelIcon, metrics.height() + 8)) +
           2 * kSnackPanelPadding;
}

QSize SnackPanel::sizeHint() const
{
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

void SnackPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kSnackPanelRadius, kSnackPanelRadius);
    painter.fillPath(shape, colors.scrim);
    const QColor typeColor = iconColorForSnackType(m_args.type, colors);
    paintSnackIcon(
        painter,
        QRectF(kSnackPanelPadding, kSnackPanelPadding + 1, kSnackPanelIcon, kSnackPanelIcon),
        m_args.type, typeColor);

    painter.setFont(fontOf(messageStyle()));
    painter.setPen(Qt::white);
    QRect box = messageRect(width());
    box.setBottom(height() - kSnackPanelPadding);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_args.message);

    if (hasAction()) {
        painter.setFont(fontOf(smSemibold(typeColor)));
        painter.setPen(typeColor);
        painter.drawText(actionRect(), Qt::AlignCenter, m_args.actionLabel);
    }
    if (m_args.closable) {
        const QRectF close = QRectF(closeRect()).adjusted(4, 4, -4, -4);
        painter.setPen(QPen(withOpacity(Qt::white, 0.7), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(close.topLeft(), close.bottomRight());
        painter.drawLine(close.topRight(), close.bottomLeft());
    }
}

void SnackPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (hasAction() && actionRect().contains(at))
        m_args.onAction();
    else if (m_args.closable && closeRect().adjusted(-8, -8, 8, 8).contains(at) && m_args.onClose)
        m_args.onClose();
}

}  // namespace vorna
