#include "vorna_icon.h"

#include <QFont>
#include <QPainter>

namespace vorna {

void paintVornaIcon(QPainter &painter, const QRectF &box, const VornaIcon &icon, qreal size,
                    const QColor &color)
{
    if (icon.isNull())
        return;
    QFont font(
        QString::fromLatin1(icon.outlined ? kMaterialIconsOutlinedFamily : kMaterialIconsFamily));
    font.setPixelSize(qMax(1, qRound(size)));
    font.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph never falls back to text
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, icon.name);
    painter.restore();
}

}  // namespace vorna
