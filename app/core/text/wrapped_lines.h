#pragma once

#include <QtGlobal>

#include <optional>

class QFont;
class QString;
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

}  // namespace vorna
