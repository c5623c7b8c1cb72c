/*
 * Draws a tappable card with a still map, a title and a summary line. The card paints its own
 * frame and chevron, while the map and texts are child widgets in a column. show() rebuilds the
 * map when the position changes, and setTitle() also names the card for accessibility.
 */
#include "address_location_card.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/map/vorna_map.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr double kKathmanduLatitude = 27.7172;
constexpr double kKathmanduLongitude = 85.324;
constexpr qreal kLocationCardRadius = 14;

}  // namespace

AddressLocationCard::AddressLocationCard(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_mapBox(new QWidget)
    , m_title(new KitText({.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}))
    , m_summary(
          new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    m_mapBox->setFixedHeight(kPreviewHeight);
    (new QVBoxLayout(m_mapBox))->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_mapBox);
    auto *row = new QHBoxLayout;
    // Keeps the title clear of the chevron that paintEvent() draws: with the column's 14 the title
    // ends 42 px from the right edge, and the 24 px icon lies within the last 39.
    row->setContentsMargins(0, 0, 28, 0);
    row->addWidget(m_title, 1);
    column->addLayout(row);
    column->addWidget(m_summary);
    // Clicks on the map area pass through to the card, which stays one button.
    m_mapBox->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AddressLocationCard::show(std::optional<GeoPoint> point, const QString &summary)
{
    m_summary->setText(summary);
    m_summary->setVisible(!summary.isEmpty());
    std::optional<std::pair<double, double>> key;
    if (point)
        key = std::pair(point->latitude(), point->longitude());
    // m_built tells the first call from a repeat. Without it a first call with no point would
    // equal the empty m_point and leave the card without a map.
    if (m_built && key == m_point)
        return;
    // The still map is made again for a new position.
    m_built = true;
    m_point = key;
    // Deleting the old map also takes it out of the box's layout. A pointer from preview()
    // therefore does not survive a change of position.
    delete m_map;
    const GeoPoint target = point ? *point : GeoPoint{kKathmanduLatitude, kKathmanduLongitude};
    QList<MapMarker> markers;
    // The Kathmandu fallback gets no marker, so it does not pass for a chosen place.
    if (point)
        markers << MapMarker{QStringLiteral("preview"), *point};
    m_map = new VornaMap(
        {.initialCamera = {target, kPreviewZoom}, .markers = markers, .interactive = false});
    m_map->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mapBox->layout()->addWidget(m_map);
}

void AddressLocationCard::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

void AddressLocationCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // The half-pixel inset puts the 1 px border on whole pixels and keeps it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, kLocationCardRadius, kLocationCardRadius);
    // The chevron follows the title's laid-out position, so it stays level with it when the map
    // height or text size changes.
    const QRect title = m_title->geometry();
    paintVornaIcon(painter, QRectF(rect().right() - 14 - 24, title.top(), 24, title.height()),
                   {.name = QStringLiteral("chevron_right")}, 24, colors.textMuted);
    paintFocusRing(painter, box, kLocationCardRadius);
}

}  // namespace vorna
