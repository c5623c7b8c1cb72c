#include "request_area_place.h"

#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace vorna {

namespace {

constexpr int kRequestAreaPlaceMinWidth = 80;

TextStyle requestAreaPlaceStyle(const VornaTheme &theme)
{
    return smMedium(theme.textPrimary);
}

}  // namespace

RequestAreaPlace::RequestAreaPlace(QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RequestAreaPlace::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QFont RequestAreaPlace::font() const
{
    return fontOf(requestAreaPlaceStyle(theme()));
}

QStringList RequestAreaPlace::lines(int width) const
{
    const QFont face = font();
    QTextLayout layout(m_text, face);
    layout.beginLayout();
    QStringList shown;
    while (shown.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (shown.size() == maxLines - 1) {
            // The last line takes the rest of the text, cut to the width.
            shown << QFontMetricsF(face).elidedText(m_text.mid(line.textStart()), Qt::ElideRight,
                                                    width);
            break;
        }
        shown << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return shown;
}

qreal RequestAreaPlace::lineStep() const
{
    // Devanagari comes from a fallback face whose marks reach above the text face's ascent:
    // a line is as tall as the faces the text is shaped with.
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qreal step = QFontMetricsF(font()).height();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        step = std::max(step, face.ascent() + face.descent());
    }
    return step;
}

int RequestAreaPlace::heightForWidth(int width) const
{
    const qsizetype count = std::max<qsizetype>(1, lines(width).size());
    return int(std::ceil(count * lineStep()));
}

QSize RequestAreaPlace::sizeHint() const
{
    // As wide as the place on one line; as high as it stands at the width it has.
    const int natural = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))) + 1;
    const int width = std::max(this->width(), kRequestAreaPlaceMinWidth);
    return {std::max(natural, kRequestAreaPlaceMinWidth), heightForWidth(width)};
}

QSize RequestAreaPlace::minimumSizeHint() const
{
    return {kRequestAreaPlaceMinWidth, int(std::ceil(lineStep()))};
}

void RequestAreaPlace::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(requestAreaPlaceStyle(theme()).color);
    const qreal step = lineStep();
    qreal top = 0;
    for (const QString &line : lines(width())) {
        painter.drawText(QRectF(0, top, width(), step),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, line);
        top += step;
    }
}

void RequestAreaPlace::appearanceChanged()
{
    updateGeometry();
    update();
}

}  // namespace vorna
