/*
 * Lays a widget over a whole window and shows the given content in a panel along its bottom edge.
 * open() sizes the sheet to the window, and the sheet then filters the window's events so that a
 * resize is copied to its own geometry. Its resizeEvent() places the content inside panelRect(),
 * which painting and the test for a click outside the panel use as well, so the three agree.
 * closeSheet() ends it, by a call or by such a click.
 */
#include "vorna_sheet.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {
constexpr int kVornaSheetPadding = 16;
constexpr qreal kVornaSheetRadius = 20;
}  // namespace

VornaSheet *VornaSheet::open(QWidget *host, QWidget *content)
{
    QWidget *window = host->window();
    auto *sheet = new VornaSheet(window, content);
    sheet->setGeometry(window->rect());
    sheet->show();
    sheet->raise();
    return sheet;
}

VornaSheet::VornaSheet(QWidget *window, QWidget *content)
    : KitWidget(window)
    , m_content(content)
{
    content->setParent(this);
    content->show();
    window->installEventFilter(this);
}

VornaSheet *VornaSheet::enclosing(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<VornaSheet *>(const_cast<QWidget *>(w)))
            return sheet;
    }
    return nullptr;
}

void VornaSheet::closeSheet()
{
    if (m_closed)
        return;
    // Set before closed() goes out, so a listener that calls closeSheet() again returns at the
    // check above.
    m_closed = true;
    hide();
    emit closed();
    deleteLater();
}

QRect VornaSheet::panelRect() const
{
    const int contentHeight =
        m_content ? m_content->heightForWidth(width() - 2 * kVornaSheetPadding) : 0;
    const int wanted = qMax(contentHeight, m_content ? m_content->sizeHint().height() : 0);
    // In a window 400 by 800 with content wanting 300, the panel is 300 + 32 + 8 = 340 high and
    // starts at 460; with content wanting 900 it stops at 720, nine tenths of the height.
    const int h = qMin(height() * 9 / 10, wanted + 2 * kVornaSheetPadding + 8);
    return QRect(0, height() - h, width(), h);
}

void VornaSheet::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(panelRect().adjusted(kVornaSheetPadding, kVornaSheetPadding + 8,
                                                    -kVornaSheetPadding, -kVornaSheetPadding));
}

bool VornaSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return KitWidget::eventFilter(watched, event);
}

void VornaSheet::mouseReleaseEvent(QMouseEvent *event)
{
    if (!panelRect().contains(event->position().toPoint()))
        closeSheet();
}

void VornaSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), withOpacity(theme().scrim, 0.5));
    const QRectF panel = panelRect();
    QPainterPath shape;
    // The shape runs one radius below the sheet, so the curves of the lower corners fall outside
    // and just the top looks rounded.
    shape.addRoundedRect(panel.adjusted(0, 0, 0, kVornaSheetRadius), kVornaSheetRadius,
                         kVornaSheetRadius);
    painter.fillPath(shape, theme().surface);
    const QRectF handle(panel.center().x() - 20, panel.top() + 8, 40, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme().divider);
    painter.drawRoundedRect(handle, 2, 2);
}

}  // namespace vorna
