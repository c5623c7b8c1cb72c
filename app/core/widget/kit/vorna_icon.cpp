#include "vorna_icon.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace vorna {

QFont vornaIconFont(const VornaIcon &icon, qreal size)
{
    QFont font(
        QString::fromLatin1(icon.outlined ? kMaterialIconsOutlinedFamily : kMaterialIconsFamily));
    font.setPixelSize(qMax(1, qRound(size)));
    font.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph never falls back to text
    return font;
}

bool vornaIconResolves(const VornaIcon &icon)
{
    if (icon.isNull())
        return false;
    constexpr int kProbe = 24;
    const QFont font = vornaIconFont(icon, kProbe);
    if (!QFontDatabase::hasFamily(font.family()))
        return false;
    // A ligature draws one glyph about an em wide; a name without one draws its letters.
    QTextLayout layout(icon.name, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.first().rawFont().familyName() != font.family())
        return false;
    const QList<quint32> glyphs = runs.first().glyphIndexes();
    return glyphs.size() == 1 && glyphs.first() != 0;  // glyph 0 is the missing-glyph box
}

void paintVornaIcon(QPainter &painter, const QRectF &box, const VornaIcon &icon, qreal size,
                    const QColor &color)
{
    if (icon.isNull())
        return;
    const QFont font = vornaIconFont(icon, size);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, icon.name);
    painter.restore();
}

}  // namespace vorna
