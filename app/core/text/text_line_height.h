#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>

namespace vorna {

// The height of one laid-out line of text in font, fallback faces (Devanagari) included;
// the font's own metrics leave them out.
inline qreal textLineHeight(const QFont &font, const QString &text)
{
    QTextLayout layout(text.isEmpty() ? QStringLiteral("Ag") : text.left(40), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    const qreal height = line.isValid() ? line.height() : QFontMetricsF(font).lineSpacing();
    layout.endLayout();
    return height;
}

}  // namespace vorna
