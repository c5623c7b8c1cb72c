#pragma once

#include "core/theme/color_role.h"

#include <QWidget>

#include <utility>
#include <vector>

class QPainter;
class QPainterPath;

namespace vorna {

// child with a dashed rounded frame painted behind it (the status pill of an order that
// waits for documents).
class DashedRRectBorder final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QWidget *child = nullptr;
        ColorRole color = ColorRole::accentDeep;
        qreal radius = 999;
        qreal strokeWidth = 1;
        qreal dash = 3;
        qreal gap = 2;
    };

    explicit DashedRRectBorder(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    // Repaints only when the colour changes.
    void setColor(ColorRole color);

    // The drawn pieces [from, to] along a contour of the given length: from 0, a dash up to
    // the end, then a gap, until the length is reached.
    static std::vector<std::pair<qreal, qreal>> dashPieces(qreal length, qreal dash, qreal gap);
    // The frame of a box of size: half a pixel inside it, rounded by radius (capped to a
    // fully rounded end).
    static QPainterPath framePath(const QSizeF &size, qreal radius);
    // Paints the dashed frame of box in color with style's radius, stroke and dashes (its
    // child and colour role are not read): what a painted list row draws without a widget.
    static void paintFrame(QPainter &painter, const QRectF &box, const QColor &color,
                           const Args &style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

}  // namespace vorna
