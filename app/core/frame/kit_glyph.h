#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QColor>
#include <QWidget>

namespace vorna {

// One Material icon as a widget of a fixed square size.
class KitGlyph final : public QWidget
{
    Q_OBJECT

public:
    KitGlyph(VornaIcon icon, int size, QColor color, QWidget *parent = nullptr);

    const VornaIcon &icon() const { return m_icon; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VornaIcon m_icon;
    QColor m_color;
};

}  // namespace vorna
