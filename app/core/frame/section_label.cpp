/*
 * Shows one text in capitals, wrapped to the width it is given. Both ways of setting the text,
 * directly or through a key, end in showText, which stores it and asks for a new layout and
 * repaint. Heights are kept per width, text and font, so a changed text or font is measured anew.
 */
#include "section_label.h"

#include <QLocale>
#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kLabelLetterSpacing = 0.6;

}  // namespace

SectionLabel::SectionLabel(QString text, QWidget *parent)
    : KitWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    showText(text);
}

SectionLabel::SectionLabel(TextKey key, QWidget *parent)
    : KitWidget(parent)
    , m_key(std::move(key))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    readTextKeys();
}

void SectionLabel::setText(const QString &text)
{
    // The key is cleared first, so a later reading of keys does not put its text back over this
    // one.
    m_key = {};
    showText(text);
}

void SectionLabel::readTextKeys()
{
    if (const std::optional<QString> text = m_key.read(this); text && *text != m_text)
        showText(*text);
}

void SectionLabel::showText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

TextStyle SectionLabel::style() const
{
    return xsSemibold(theme().textSecondary);
}

QString SectionLabel::shown() const
{
    // Capitals are made just for measuring and painting; text() and the accessible name keep the
    // given case.
    return locale().toUpper(m_text);
}

int SectionLabel::heightForWidth(int width) const
{
    QFont font = fontOf(style());
    // The same spacing is set in paintEvent: if the two differed, lines could break elsewhere than
    // measured.
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLabelLetterSpacing);
    const Shown key{shown(), font};
    const int boxWidth = qMax(1, width);
    // Layouts ask again and again while a page is placed: the text is set out once per
    // width, text and font.
    const int *height = m_measured.find(key, boxWidth);
    if (!height) {
        const QRect box = QFontMetrics(font).boundingRect(QRect(0, 0, boxWidth, 10000),
                                                          Qt::TextWordWrap, key.text);
        height = &m_measured.keep(key, boxWidth, box.height());
    }
    // At least one line's height, rounded up, so a short box does not cut the line.
    return qMax(qCeil(style().lineHeight(textScale())), *height);
}

QSize SectionLabel::sizeHint() const
{
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

QSize SectionLabel::minimumSizeHint() const
{
    return {1, heightForWidth(qMax(1, width()))};
}

void SectionLabel::paintEvent(QPaintEvent *)
{
    const TextStyle textStyle = style();
    QFont font = fontOf(textStyle);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLabelLetterSpacing);
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(textStyle.color);
    painter.drawText(rect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, shown());
}

}  // namespace vorna
