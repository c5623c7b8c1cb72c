/*
 * Paints a plain placeholder page: the app's name, centred on the palette's window colour.
 */
#include "app_root_page.h"

#include <QPainter>

namespace vorna {

AppRootPage::AppRootPage(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the background before a paint, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AppRootPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QFont font = painter.font();
    // A 10 point default font becomes 25 points.
    font.setPointSizeF(font.pointSizeF() * 2.5);
    painter.setFont(font);
    painter.setPen(palette().windowText().color());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Vorna"));
}

}  // namespace vorna
