#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace vorna {

// The few icons the page-frame widgets draw, painted as paths in a 24-unit box.
enum class KitGlyphKind { checkCircle, emptyCircle, chevronRight, errorOutline, brokenImage };

void paintKitGlyph(QPainter &painter, const QRectF &box, KitGlyphKind kind, const QColor &color);

// One glyph as a widget of a fixed square size.
class KitGlyph final : public QWidget
{
    Q_OBJECT

public:
    KitGlyph(KitGlyphKind kind, int size, QColor color, QWidget *parent = nullptr);

    KitGlyphKind kind() const { return m_kind; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitGlyphKind m_kind;
    QColor m_color;
};

}  // namespace vorna
