/*
 * Lays out, paints and handles taps for one message panel. messageRect reserves room for the icon,
 * action and close button, and heightForWidth wraps the message in what is left. actionRect and
 * closeRect serve both painting and hit testing, so what is drawn is also what reacts. The panel
 * never removes itself: a tap only runs the callback given in Args, and the owner decides what
 * happens.
 */
#include "snack_panel.h"

#include "core/theme/readable_color.h"

#include "core/theme/kit_metrics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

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

// The type's icon grows with the message text.
int SnackPanel::iconSide() const
{
    return qRound(st::snackPanel.icon * textScale());
}

QRect SnackPanel::actionRect() const
{
    if (!hasAction())
        return {};
    const QFontMetrics metrics(fontOf(smSemibold(QColor())));
    const int w = metrics.horizontalAdvance(m_args.actionLabel) + 2 * st::snackPanel.actionPaddingH;
    const int right = width() - st::snackPanel.padding -
                      (m_args.closable ? st::snackPanel.close + st::snackPanel.gap : 0);
    const int h = metrics.height() + 2 * st::snackPanel.actionPaddingV;
    const int firstLine = QFontMetrics(fontOf(messageStyle())).height();
    // Centred on the first line of the message, not on the whole panel. With a line of 20 and a
    // button of 28 it starts 4 pixels above the padding.
    return QRect(right - w, st::snackPanel.padding + (firstLine - h) / 2, w, h);
}

QRect SnackPanel::closeRect() const
{
    if (!m_args.closable)
        return {};
    return QRect(width() - st::snackPanel.padding - st::snackPanel.close, st::snackPanel.padding,
                 st::snackPanel.close, st::snackPanel.close);
}

// Only position and width are meaningful; the height stays 0 for the caller to fill in. The width
// is a parameter because heightForWidth asks about widths the panel does not have yet.
QRect SnackPanel::messageRect(int width) const
{
    int right = width - st::snackPanel.padding;
    if (m_args.closable)
        right -= st::snackPanel.close + st::snackPanel.gap;
    if (hasAction()) {
        const QFontMetrics metrics(fontOf(smSemibold(QColor())));
        // Must match the button width in actionRect plus one gap, or the message runs under the
        // action.
        right -= metrics.horizontalAdvance(m_args.actionLabel) + 2 * st::snackPanel.actionPaddingH +
                 st::snackPanel.gap;
    }
    const int left = st::snackPanel.padding + iconSide() + st::snackPanel.gap;
    // Keeps the wrap width positive when the panel is narrower than its fixed parts.
    return QRect(left, st::snackPanel.padding, qMax(1, right - left), 0);
}

int SnackPanel::heightForWidth(int width) const
{
    const QRect box = messageRect(width);
    const QFontMetrics metrics(fontOf(messageStyle()));
    const QRect text =
        metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, m_args.message);
    // The tallest of message, icon and a padded single line wins. The padded line counts even
    // without an action, so short messages get the same height either way.
    return qMax(text.height(),
                qMax(iconSide(), metrics.height() + 2 * st::snackPanel.actionPaddingV)) +
           2 * st::snackPanel.padding;
}

QSize SnackPanel::sizeHint() const
{
    const int w = width() > 0 ? width() : st::snackPanel.fallbackWidth;
    return {w, heightForWidth(w)};
}

void SnackPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), st::snackPanel.radius, st::snackPanel.radius);
    painter.fillPath(shape, colors.scrim);
    // The type's colour as text and icon on the panel.
    const QColor typeColor =
        readableOn(iconColorForSnackType(m_args.type, colors), colors.scrim, colors.textContrast);
    paintSnackIcon(painter,
                   QRectF(st::snackPanel.padding, st::snackPanel.padding + st::snackPanel.iconDrop,
                          iconSide(), iconSide()),
                   m_args.type, typeColor);

    painter.setFont(fontOf(messageStyle()));
    painter.setPen(Qt::white);
    QRect box = messageRect(width());
    box.setBottom(height() - st::snackPanel.padding);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_args.message);

    if (hasAction()) {
        painter.setFont(fontOf(smSemibold(typeColor)));
        painter.setPen(typeColor);
        painter.drawText(actionRect(), Qt::AlignCenter, m_args.actionLabel);
    }
    if (m_args.closable) {
        const int inset = st::snackPanel.closeCrossInset;
        // Shrinks the cross inside its button: a side of 20 with an inset of 5 draws a cross 10
        // wide.
        const QRectF close = QRectF(closeRect()).adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(withOpacity(Qt::white, 0.7), st::snackPanel.closeCrossWidth,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(close.topLeft(), close.bottomRight());
        painter.drawLine(close.topRight(), close.bottomLeft());
    }
}

void SnackPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The action is tested first, so it wins where the widened close area overlaps it. The
    // callbacks in show_snack.cpp remove this panel with deleteLater, which keeps it alive until
    // the handler has returned; deleting it directly would destroy the running callback.
    if (hasAction() && actionRect().contains(at))
        m_args.onAction();
    else if (m_args.closable &&
             closeRect()
                 .marginsAdded(QMargins(st::snackPanel.closeTapSlop, st::snackPanel.closeTapSlop,
                                        st::snackPanel.closeTapSlop, st::snackPanel.closeTapSlop))
                 .contains(at) &&
             m_args.onClose)
        m_args.onClose();
}

}  // namespace vorna
