#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/map/map_marker_drawing.h"

#include <QPixmap>

namespace vorna {

// A round map marker: a filled circle of the given size with a white border 7 % as wide and a
// soft shadow, the icon at half the size in the middle. Drawn centred in its box.
class MapBadge final : public KitWidget, public MapMarkerDrawing
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        // The marker's fill and icon colours under a theme.
        PageInk::Marker (*ink)(const VornaTheme &) = &PageInk::riderMarker;
        qreal size = 44;
    };

    explicit MapBadge(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    void setIcon(VornaIcon icon);
    QColor fillColor() const;
    // The icon's colour, made readable on the fill.
    QColor iconColor() const;

    QSize sizeHint() const override;
    void paintMarker(QPainter &painter, const QRectF &box) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBadge(QPainter &painter) const;
    // The badge drawn at its size for the painter's pixel ratio, redrawn when its look changes.
    const QPixmap &drawn(qreal ratio);

    Args m_args;
    // The drawn badge: maps draw the same markers every frame.
    QPixmap m_cache;
    QList<QRgb> m_cacheKey;
};

}  // namespace vorna
