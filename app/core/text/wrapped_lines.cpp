/*
 * Breaks text into lines with QTextLayout, then measures, places or reports them. wrapLines works
 * on a layout its caller has prepared, while the counting and width helpers build a temporary one.
 * WrappedLabelBox and drawCentredWordWrapped both wrap between words, so a box sized by the first
 * suits the second when the label width and pitch are the same.
 */
#include "wrapped_lines.h"

#include "text_line_height.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace vorna {

WrappedLines wrapLines(QTextLayout &layout, int width, std::optional<LinePitch> pitch)
{
    WrappedLines lines;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(qMax(1, width));
        // The offset shifts a line inside its step and is not added to the height: with step 20
        // and offset 3, two lines stand at 3 and 23 and the height is 40.
        line.setPosition({0, lines.height + (pitch ? pitch->offset : 0)});
        lines.height += pitch ? pitch->step : line.height();
        ++lines.count;
    }
    layout.endLayout();
    return lines;
}

int wordWrappedLineCount(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next createLine(), which continues where this line
        // ends.
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return qMax(1, count);
}

int widestWordWidth(const QString &text, const QFont &font)
{
    // Broken at every opportunity, each line is a word.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // WordWrap does not break inside a word, so at 1 pixel each word overflows its own line
        // and naturalTextWidth() still gives its full width.
        line.setLineWidth(1);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // Rounded up with one pixel to spare, so fractions cannot cause a wrap at this width: 41.2
    // gives 43.
    return qCeil(widest) + 1;
}

qreal labelPitch(const QFont &font, const QString &text)
{
    return std::max(QFontMetricsF(font).height(), textLineHeight(font, text));
}

int WrappedLabelBox::naturalWidth() const
{
    // Text of 80.3 with 16 across gives 98; labelWidth(98) then leaves 82, enough for the single
    // line.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text) + across) + 1;
}

int WrappedLabelBox::leastWidth() const
{
    return widestWordWidth(text, font) + qCeil(across);
}

int WrappedLabelBox::labelWidth(int width) const
{
    return std::max(1, qFloor(width - across));
}

int WrappedLabelBox::heightForWidth(int width) const
{
    const int lines = wordWrappedLineCount(text, font, labelWidth(width));
    // Two lines at a pitch of 18.5 with 6 above and below make 49.
    return qCeil(lines * labelPitch(font, text) + 2 * down);
}

void drawCentredWordWrapped(QPainter &painter, const QString &text, const QFont &font,
                            QPointF origin, int width, qreal height, qreal pitch)
{
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const WrappedLines lines = wrapLines(layout, width, LinePitch{.step = pitch});
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        line.setPosition({line.position().x(), line.position().y() + (pitch - line.height()) / 2});
    }
    // A block taller than the box gets a negative shift and overruns equally above and below.
    layout.draw(&painter, origin + QPointF(0, (height - lines.height) / 2));
}

std::vector<ShapedLine> shapedLines(const QTextLayout &layout, QPointF origin, int end)
{
    std::vector<ShapedLine> lines;
    const int count = end < 0 ? layout.lineCount() : qMin(end, layout.lineCount());
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        QRectF ink;
        // A line without glyph runs keeps a rectangle of zero size.
        for (const QGlyphRun &run : line.glyphRuns())
            ink |= run.boundingRect();
        lines.push_back({.start = line.textStart(),
                         .length = line.textLength(),
                         .ink = ink.translated(origin)});
    }
    return lines;
}

}  // namespace vorna
