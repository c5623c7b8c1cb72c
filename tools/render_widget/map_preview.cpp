/*
 * Builds one fixed map scene: two shaded areas, a route with a badge at each end, and two pins
 * without a widget of their own. The scene is filled in once, when the map is constructed, and the
 * map is then put in a wrapper that replaces the route whenever the appearance changes. Badges
 * look up the theme at each paint instead, so they need no such update. The area colours are fixed
 * brand colours and stay the same in every palette.
 */
#include "map_preview.h"

#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/map/vorna_map.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

// A round badge as the tracking maps draw them: a filled circle with a white rim and an
// icon at half its size.
class PreviewBadge final : public QWidget
{
public:
    using Ink = PageInk::Marker (*)(const VornaTheme &);

    // The ink is a function and not a colour, so that it can be asked again for each theme. It is
    // called without a check and must not be null.
    PreviewBadge(VornaIcon icon, Ink ink, qreal side)
        : m_icon(std::move(icon))
        , m_ink(ink)
        , m_side(side)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centres a square of m_side in the widget: at 60 pixels wide and a side of 44 it starts
        // at 8.
        const QRectF circle(QPointF(width() - m_side, height() - m_side) / 2,
                            QSizeF(m_side, m_side));
        painter.setPen(QPen(VornaColors::white, 0.07 * m_side));
        const PageInk::Marker ink = m_ink(VornaTheme::of(this));
        painter.setBrush(ink.fill);
        // The pen is centred on the edge of the ellipse, so half the rim falls outside it. For a
        // side of 44 the rim is 3.08 wide and 1.54 of it lies outside, which the inset of 2 leaves
        // room for.
        painter.drawEllipse(circle.adjusted(2, 2, -2, -2));
        paintVornaIcon(painter, circle, m_icon, 0.5 * m_side, ink.icon);
    }

private:
    VornaIcon m_icon;
    Ink m_ink;
    qreal m_side;
};

// Each pair is latitude first, and the order given is kept. The first corner is not repeated at
// the end, for areas and route alike.
QList<GeoPoint> ring(std::initializer_list<std::pair<double, double>> corners)
{
    QList<GeoPoint> points;
    for (const auto &[latitude, longitude] : corners)
        points.append(GeoPoint(latitude, longitude));
    return points;
}

// Used for the first build and for each later appearance change, so the two differ only in colour.
// The first and last points equal the positions of the "rider" and "door" markers; move them
// together.
QList<MapPolyline> routeIn(const VornaTheme &theme)
{
    return {{.id = "route",
             .points = ring({{27.7172, 85.3100},
                             {27.7120, 85.3180},
                             {27.7050, 85.3200},
                             {27.6980, 85.3290},
                             {27.6800, 85.3300}}),
             .color = theme.primary,
             .width = 5}};
}

// The map and the caller's part: the route line follows the theme in force.
class MapPreview final : public KitWidget
{
public:
    // Adding the map to the layout makes it a child of this widget, which then owns it and keeps
    // m_map valid.
    explicit MapPreview(VornaMap *map)
        : m_map(map)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(map);
    }

protected:
    void appearanceChanged() override
    {
        KitWidget::appearanceChanged();
        // A polyline carries a finished colour and not a theme, so the line has to be set again to
        // change it.
        m_map->setPolylines(routeIn(theme()));
    }

private:
    VornaMap *m_map;
};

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
    // The keys of markerWidgets must equal marker ids. "pin_a" and "pin_b" have no entry and
    // therefore get the default pin.
    auto *map = new VornaMap({
        .initialCamera = {GeoPoint(27.700, 85.325), 12.6},
        .markers = {{"rider", GeoPoint(27.7172, 85.3100)},
                    {"door", GeoPoint(27.6800, 85.3300)},
                    {"pin_a", GeoPoint(27.7250, 85.3400)},
                    {"pin_b", GeoPoint(27.6650, 85.3150)}},
        .polygons = areas,
        .polylines = routeIn(colors),
        .markerWidgets = {{"rider", new PreviewBadge({QStringLiteral("two_wheeler")},
                                                     &PageInk::riderMarker, 44)},
                          {"door",
                           new PreviewBadge({QStringLiteral("home")}, &PageInk::homeMarker, 40)}},
        .showZoomButtons = true,
    });
    map->setMinimumHeight(560);
    return new MapPreview(map);
}

}  // namespace vorna::render
