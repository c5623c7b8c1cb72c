#include "kit_text.h"

#include "core/text/text_line_height.h"
#include "core/text/whole_tokens.h"
#include "core/text/wrapped_lines.h"
#include "height_follows_width.h"
#include <QPainter>

#include <QTextLayout>
#include <QtMath>

namespace vorna {

KitText::KitText(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setAccessibleName(m_args.text);
    readTextKeys();
}

void KitText::setArgs(Args args)
{
    m_args = std::move(args);
    setAccessibleName(m_args.text);
    readTextKeys();
    updateGeometry();
    update();
}

void KitText::setText(const QString &text)
{
    if (text == m_args.text && !m_args.key)
        return;
    Args args = m_args;
    args.text = text;
    args.key = {};
    setArgs(std::move(args));
}

void KitText::readTextKeys()
{
    const std::optional<QString> text = m_args.key.read(this);
    if (!text || *text == m_args.text)
        return;
    m_args.text = *text;
    setAccessibleName(m_args.text);
    updateGeometry();
    update();
}

TextStyle KitText::style() const
{
    return m_args.style ? m_args.style(theme()) : smRegular(theme().textPrimary);
}

QFont KitText::font() const
{
    return font(style());
}

QFont KitText::font(const TextStyle &style) const
{
    QFont result = fontOf(style);
    if (m_args.letterSpacing != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, m_args.letterSpacing);
    result.setStrikeOut(m_args.strikeOut);
    return result;
}

qreal KitText::lineHeight() const
{
    // Never lower than a line of the text itself: a fallback face (Devanagari) may stand
    // taller than the style's own.
    return qMax(style().lineHeight(textScale()), textLineHeight(font(), m_args.text));
}

QString KitText::laidOutText() const
{
    // A line feed of plain text starts a new line; the layout breaks only at its own
    // separator. An amount keeps its currency on its line.
    QString text = withTokensKeptWhole(m_args.text);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

int KitText::lineCount(int width) const
{
    QTextLayout layout(laidOutText(), font());
    QTextOption option(m_args.alignment);
    option.setWrapMode(m_args.breakWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                         : QTextOption::WordWrap);
    layout.setTextOption(option);
    const int count = qMax(1, wrapLines(layout, width).count);
    return m_args.maxLines > 0 ? qMin(count, m_args.maxLines) : count;
}

int KitText::wholeWidth() const
{
    return wholeWidth(style());
}

int KitText::wholeWidth(const TextStyle &style) const
{
    return widestWordWidth(laidOutText(), font(style));
}

int KitText::heightForWidth(int width) const
{
    // A layout asks the same few widths many times while it settles.
    const TextStyle style = this->style();
    const Shown key{font(style), m_args.text, style.lineHeight(textScale()), m_args.maxLines,
                    m_args.breakWords};
    if (const int *height = m_measured.find(key, width))
        return *height;
    return m_measured.keep(key, width, qCeil(lineCount(width) * lineHeight()));
}

QSize KitText::sizeHint() const
{
    // The whole line's width, so that a layout may give a text more room than it has now
    // (a larger text size); the height is the one at the width the text has.
    const int natural = qCeil(QFontMetricsF(font()).horizontalAdvance(m_args.text)) + 1;
    return {natural, heightForWidth(hintWidth(*this, natural))};
}

QSize KitText::minimumSizeHint() const
{
    return {1, heightForWidth(qMax(1, width()))};
}

void KitText::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The hint's height is the most the layout gives (see the size policy), taken at the
    // width the text had: a new width that rewraps the text asks again.
    refitHeight(*this, *event);
}

void KitText::layOut(QTextLayout &layout) const
{
    const qreal step = lineHeight();
    layout.setText(laidOutText());
    layout.setFont(font());
    QTextOption option(m_args.alignment);
    option.setWrapMode(m_args.breakWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                         : QTextOption::WordWrap);
    layout.setTextOption(option);
    // Each line centred in its line box.
    wrapLines(layout, width(),
              LinePitch{.step = step, .offset = (step - textLineHeight(font(), m_args.text)) / 2});
}

int KitText::shownLineCount(const QTextLayout &layout) const
{
    return m_args.maxLines > 0 ? qMin(layout.lineCount(), m_args.maxLines) : layout.lineCount();
}

bool KitText::elides(const QTextLayout &layout, int index) const
{
    const bool lastOfMore = index == shownLineCount(layout) - 1 && index < layout.lineCount() - 1;
    return lastOfMore || layout.lineAt(index).naturalTextWidth() > width() + 0.5;
}

void KitText::layOutElided(const QTextLayout &layout, int index, QTextLayout &elided) const
{
    // The line's text (the last line that shows: the rest of the text) cut with an ellipsis,
    // on that line.
    const QFontMetricsF metrics(font());
    const QTextLine line = layout.lineAt(index);
    const int length = index == shownLineCount(layout) - 1 ? -1 : line.textLength();
    const QString text = metrics.elidedText(
        layout.text().mid(line.textStart(), length).simplified(), Qt::ElideRight, width());
    elided.setText(text);
    elided.setFont(font());
    elided.beginLayout();
    QTextLine only = elided.createLine();
    only.setLineWidth(1e6);
    const qreal textWidth = only.naturalTextWidth();
    qreal left = 0;
    if (m_args.alignment & Qt::AlignHCenter)
        left = (width() - textWidth) / 2;
    else if (m_args.alignment & Qt::AlignRight)
        left = width() - textWidth;
    only.setPosition({left, line.y() + line.ascent() - only.ascent()});
    elided.endLayout();
}

ShapedText KitText::shaped() const
{
    QTextLayout layout;
    layOut(layout);
    ShapedText shown{.text = layout.text()};
    const int count = shownLineCount(layout);
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (!elides(layout, i)) {
            shown.lines.push_back(shapedLines(layout, {}, i + 1).back());
            continue;
        }
        QTextLayout elided;
        layOutElided(layout, i, elided);
        ShapedLine cut = shapedLines(elided, {}).front();
        cut.shown = elided.text();
        cut.start = line.textStart();
        cut.length = i == count - 1 ? int(shown.text.size()) - cut.start : line.textLength();
        shown.lines.push_back(cut);
    }
    return shown;
}

void KitText::paintEvent(QPaintEvent *)
{
    QTextLayout layout;
    layOut(layout);
    QPainter painter(this);
    painter.setPen(style().color);
    for (int i = 0; i < shownLineCount(layout); ++i) {
        if (!elides(layout, i)) {
            layout.lineAt(i).draw(&painter, QPointF(0, 0));
            continue;
        }
        QTextLayout elided;
        layOutElided(layout, i, elided);
        elided.draw(&painter, QPointF(0, 0));
    }
}

}  // namespace vorna
