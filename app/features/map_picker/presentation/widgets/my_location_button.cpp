/*
 * Draws a raised round button that shows either a location icon or a flame. setBusy switches
 * between the two: it shows the child flame, stops taps and repaints, and paintEvent then leaves
 * out the icon so that the two do not overlap. The flame is a child widget outside any layout, so
 * resizeEvent has to keep it centred.
 */
#include "my_location_button.h"

#include "core/illustration/igniting_flame.h"
#include "core/theme/elevation.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kMyLocationShadow = 3;
constexpr int kMyLocationIcon = 24;
constexpr int kMyLocationFlame = 26;

}  // namespace

MyLocationButton::MyLocationButton(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_flame(new IgnitingFlame(kMyLocationFlame, std::nullopt, this))
{
    m_flame->hide();
    // Presses over the flame go to the button beneath it instead of ending at the child.
    m_flame->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MyLocationButton::setBusy(bool busy)
{
    m_busy = busy;
    m_flame->setVisible(busy);
    setTapEnabled(!busy);
    update();
}

void MyLocationButton::setLabel(const QString &label)
{
    setAccessibleName(label);
    setToolTip(label);
}

QSize MyLocationButton::sizeHint() const
{
    return {kSide + 2 * kMyLocationShadow, kSide + 2 * kMyLocationShadow};
}

void MyLocationButton::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    m_flame->setGeometry((width() - kMyLocationFlame) / 2, (height() - kMyLocationFlame) / 2,
                         kMyLocationFlame, kMyLocationFlame);
}

void MyLocationButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // At the hinted 54 by 54 size this runs from (3, 2) to (51, 50), a 48-wide circle set one
    // pixel above centre. The shadow, moved down 2 and grown by 1, then spans (2, 3) to (52, 53)
    // and stays inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(kMyLocationShadow, kMyLocationShadow - 1,
                                                  -kMyLocationShadow, -kMyLocationShadow - 1);
    // A soft drop shadow under the raised circle.
    QColor shadow = colors.scrim;
    shadow.setAlphaF(float(Elevation::raised));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(circle.translated(0, 2).adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawEllipse(circle);
    if (!m_busy)
        paintVornaIcon(painter, circle, {.name = QStringLiteral("my_location")}, kMyLocationIcon,
                       readableOn(colors.primaryOnSurface, colors.surface, colors.markContrast));
    paintFocusRing(painter, circle, circle.width() / 2);
}

}  // namespace vorna
