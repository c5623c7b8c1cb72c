#include "vorna_text_button.h"

#include "core/theme/readable_color.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kTextButtonPaddingAcross = 16;
constexpr int kTextButtonPaddingDown = 10;

}  // namespace

VornaTextButton::VornaTextButton(QString label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    showLabel(label);
}

VornaTextButton::VornaTextButton(TextKey label, std::function<void()> onTap, QWidget *parent)
    : VornaTextButton(QString(), std::move(onTap), parent)
{
    m_key = std::move(label);
    readTextKeys();
}

void VornaTextButton::setLabel(const QString &label)
{
    m_key = {};
    showLabel(label);
}

void VornaTextButton::readTextKeys()
{
    if (const std::optional<QString> label = m_key.read(this); label && *label != m_label)
        showLabel(*label);
}

void VornaTextButton::showLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void VornaTextButton::setColors(ColorRole label, ColorRole background)
{
    m_colors = {label, background};
    update();
}

void VornaTextButton::setGround(std::function<QColor()> ground)
{
    m_ground = std::move(ground);
    update();
}

TextStyle VornaTextButton::labelStyle() const
{
    if (m_ground) {
        const QColor label =
            m_colors ? resolveColor(m_colors->first, theme()) : theme().primaryOnSurface;
        return smSemibold(readableOn(label, m_ground(), theme().textContrast));
    }
    if (!m_colors)
        return smSemibold(theme().primaryOnSurface);
    return smSemibold(readableOn(resolveColor(m_colors->first, theme()),
                                 resolveColor(m_colors->second, theme()), theme().textContrast));
}

QSize VornaTextButton::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    return {qCeil(metrics.horizontalAdvance(m_label)) + 2 * kTextButtonPaddingAcross,
            qCeil(labelStyle().lineHeight(textScale())) + 2 * kTextButtonPaddingDown};
}

void VornaTextButton::paintEvent(QPaintEvent *)
{
    const TextStyle style = labelStyle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontOf(style));
    painter.setPen(style.color);
    painter.drawText(rect(), Qt::AlignCenter, m_label);
    if (m_colors)
        paintFocusRing(painter, QRectF(rect()), height() / 2.0, style.color);
    else
        paintFocusRing(painter, QRectF(rect()), height() / 2.0);
}

}  // namespace vorna
