#include "map_preview.h"

#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/map/vorna_map.h"

#include <QPainter>

namespace vorna::render {

namespace {

// A round badge as the tracking maps draw them: a filled circle with a white rim and an
// icon at half its size.
class PreviewBadge final : public QWidget
{
public:
    PreviewBadge(VornaIcon icon, QColor fill, QColor iconColor, qreal side)
        : m_icon(std::move(icon))
        , m_fill(fill)
        , m_iconColor(iconColor)
        , m_side(side)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(QPointF(width() - m_side, height() - m_side) / 2,
                            QSizeF(m_side, m_side));
        painter.setPen(QPen(VornaColors::white, 0.07 * m_side));
        painter.setBrush(m_fill);
        painter.drawEllipse(circle.adjusted(2, 2, -2, -2));
        paintVornaIcon(painter, circle, m_icon, 0.5 * m_side, m_iconColor);
    }

private:
    VornaIcon m_icon;
    QColor m_fill;
    QColor m_iconColor;
    qreal m_side;
};

QList<GeoPoint> ring(std::initializer_list<std::pair<double, double>> corners)
{
    QList<GeoPoint> points;
    for (const auto &[latitude, longitude] : corners)
        points.append(GeoPoint(latitude, longitude));
    return points;
}

}  // namespace

QStringList mapPreviewTargets()
{
    return {QStringLiteral("map")};
}

QWidget *buildMapPreview(const QString &target, const VornaTheme &colors)
{
    if (!mapPreviewTargets().contains(target))
        return nullptr;
    const QColor fill = withOpacity(VornaColors::brandGold, 0.25);
    const QColor outline = VornaColors::brandMaroon;
    const QList<MapPolygon> areas{
        {.id = "coverage_0",
         .points = ring({{27.735, 85.290}, {27.735, 85.345}, {27.700, 85.350}, {27.695, 85.300}}),
         .fillColor = fill,
         .strokeColor = outline,
         .strokeWidth = 2},
        {.id = "coverage_1",
         .points = ring({{27.690, 85.310}, {27.690, 85.360}, {27.655, 85.355}, {27.660, 85.305}}),
         .fillColor = fill,
         .strokeColor = outline,
         .strokeWidth = 2},
    };
    const QList<MapPolyline> route{{.id = "route",
                                    .points = ring({{27.7172, 85.3100},
                                                    {27.7120, 85.3180},
                                                    {27.7050, 85.3200},
                                                    {27.6980, 85.3290},
                                                    {27.6800, 85.3300}}),
                                    .color = colors.primary,
                                    .width = 5}};
    auto *map = new VornaMap({
        .initialCamera = {GeoPoint(27.700, 85.325), 12.6},
        .markers = {{"rider", GeoPoint(27.7172, 85.3100)},
                    {"door", GeoPoint(27.6800, 85.3300)},
                    {"pin_a", GeoPoint(27.7250, 85.3400)},
                    {"pin_b", GeoPoint(27.6650, 85.3150)}},
        .polygons = areas,
        .polylines = route,
        .markerWidgets = {{"rider", new PreviewBadge({QStringLiteral("two_wheeler")},
                                                     colors.primary, colors.accent, 44)},
                          {"door", new PreviewBadge({QStringLiteral("home")}, colors.primary,
                                                    colors.surface, 40)}},
        .showZoomButtons = true,
    });
    map->setMinimumHeight(560);
    return map;
}

}  // namespace vorna::render
