#pragma once

#include "core/text/cus_text_style.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QWidget>

namespace vorna {

// What every kit widget shares: the theme in force, the text scale and reduced motion.
// The screen passes the accessibility values in; the kit reads no holder.
class KitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KitWidget(QWidget *parent = nullptr);

    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);
    bool reducedMotion() const { return m_reducedMotion; }
    void setReducedMotion(bool reduced) { m_reducedMotion = reduced; }

protected:
    const VornaTheme &theme() const { return VornaTheme::of(this); }
    QFont fontOf(const TextStyle &style) const { return style.font(m_textScale); }

private:
    qreal m_textScale = 1;
    bool m_reducedMotion = false;
};

// The WCAG 2 contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// preferred when its contrast on background is at least that of white, else white.
QColor labelOn(const QColor &background, const QColor &preferred);

}  // namespace vorna
