#include "kit_text.h"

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
}

void KitText::setArgs(Args args)
{
    m_args = std::move(args);
    setAccessibleName(m_args.text);
    updateGeometry();
    update();
}

void KitText::setText(const QString &text)
{
    if (text == m_args.text)
        return;
    Args args = m_args;
    args.text = text;
    setArgs(std::move(args));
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
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(qMax(1, width));
        ++lines;
    }
    layout.endLayout();
    return qMax(1, lines);
}

int KitText::heightForWidth(int width) const
{
    return qCeil(lineCount(width) * lineHeight());
}

QSize KitText::sizeHint() const
{
    const int natural = qCeil(QFontMetricsF(font()).horizontalAdvance(m_args.text)) + 1;
    const int w = width() > 0 ? qMin(width(), natural) : natural;
    return {w, heightForWidth(w)};
}

QSize KitText::minimumSizeHint() const
{
    return {1, heightForWidth(qMax(1, width()))};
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
    layout.beginLayout();
    qreal y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        // Each line centred in its line box.
        line.setPosition(QPointF(0, y + (step - metrics.height()) / 2));
        y += step;
    }
    layout.endLayout();
    QPainter painter(this);
    painter.setPen(textStyle.color);
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace vorna
