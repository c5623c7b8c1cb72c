#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QTextLayout;

namespace vorna {

// Where wrapped lines stand: every `step` pixels, each moved down by `offset` in its box.
struct LinePitch
{
    qreal step = 0;
    qreal offset = 0;
};

struct WrappedLines
{
    int count = 0;
    qreal height = 0;
};

// Breaks the text of layout (font and text option already set) into lines of width (at
// least 1) one under the other: at the pitch given, else each at its own height.
WrappedLines wrapLines(QTextLayout &layout, int width, std::optional<LinePitch> pitch = {});

// The lines text takes in font at width, broken at word boundaries; at least 1.
int wordWrappedLineCount(const QString &text, const QFont &font, qreal width);

// The width of text's widest word in font: the least width at which it wraps only between
// words.
int widestWordWidth(const QString &text, const QFont &font);

// The line pitch of text drawn in font: never lower than a line of the text itself, as
// Devanagari stands taller than the font's own height.
qreal labelPitch(const QFont &font, const QString &text);

// A label drawn broken between words in a box (a pill, a chip) that keeps `across` pixels of
// its width beside the label and `down` above and below it: the box's sizes.
struct WrappedLabelBox
{
    QString text{};
    QFont font{};
    qreal across = 0;
    qreal down = 0;

    // The label on one line; broken at its widest word.
    int naturalWidth() const;
    int leastWidth() const;
    // The label's room in a box of width, at least 1.
    int labelWidth(int width) const;
    int heightForWidth(int width) const;
};

// Draws text in font broken between words into lines of width, each centred across and in a
// line of pitch, the block centred down in a box of height whose top-left is at origin.
void drawCentredWordWrapped(QPainter &painter, const QString &text, const QFont &font,
                            QPointF origin, int width, qreal height, qreal pitch);

// A line of text as drawn: the part of the text it holds and where its glyphs' ink lies, in
// the coordinates of the widget that draws it.
struct ShapedLine
{
    int start = 0;
    int length = 0;
    QRectF ink;
    // The text drawn in its place when it is not its part of the text (cut with an ellipsis).
    QString shown{};
};

// The text a widget draws and its lines, for a check of what shows.
struct ShapedText
{
    QString text{};
    std::vector<ShapedLine> lines{};
};

// The lines of a laid-out layout (at position 0, 0) drawn at origin, its first end lines (-1:
// all of them).
std::vector<ShapedLine> shapedLines(const QTextLayout &layout, QPointF origin, int end = -1);

}  // namespace vorna
