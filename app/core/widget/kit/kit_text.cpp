#include "kit_text.h"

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
    QFont result = fontOf(style());
    if (m_args.letterSpacing != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, m_args.letterSpacing);
    result.setStrikeOut(m_args.strikeOut);
    return result;
}

qreal KitText::lineHeight() const
{
    return qMax(style().lineHeight(textScale()), QFontMetricsF(font()).height());
}

QString KitText::laidOutText() const
{
    // A line feed of plain text starts a new line; the layout breaks only at its own
    // separator.
    QString text = m_args.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

int KitText::lineCount(int width) const
{
    QTextLayout layout(laidOutText(), font());
    QTextOption option(m_args.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const int count = qMax(1, wrapLines(layout, width).count);
    return m_args.maxLines > 0 ? qMin(count, m_args.maxLines) : count;
}

int KitText::heightForWidth(int width) const
{
    return qCeil(lineCount(width) * lineHeight());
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

void KitText::paintEvent(QPaintEvent *)
{
    const TextStyle textStyle = style();
    const QFont textFont = font();
    const qreal step = lineHeight();
    const QFontMetricsF metrics(textFont);
    QTextLayout layout(laidOutText(), textFont);
    QTextOption option(m_args.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Each line centred in its line box.
    wrapLines(layout, width(), LinePitch{.step = step, .offset = (step - metrics.height()) / 2});
    QPainter painter(this);
    painter.setPen(textStyle.color);
    if (m_args.maxLines <= 0 || layout.lineCount() <= m_args.maxLines) {
        layout.draw(&painter, QPointF(0, 0));
        return;
    }
    // The lines that fit, then the rest of the text on the last one, cut with an ellipsis.
    const int last = m_args.maxLines - 1;
    for (int i = 0; i < last; ++i)
        layout.lineAt(i).draw(&painter, QPointF(0, 0));
    const QTextLine line = layout.lineAt(last);
    const QString rest = metrics.elidedText(layout.text().mid(line.textStart()).simplified(),
                                            Qt::ElideRight, width());
    const qreal restWidth = metrics.horizontalAdvance(rest);
    qreal left = 0;
    if (m_args.alignment & Qt::AlignHCenter)
        left = (width() - restWidth) / 2;
    else if (m_args.alignment & Qt::AlignRight)
        left = width() - restWidth;
    painter.setFont(textFont);
    painter.drawText(QPointF(left, line.y() + line.ascent()), rest);
}

}  // namespace vorna
