#include "vehicle_picker_sheet.h"

#include "features/tracking/api/delivery_vehicle_look.h"

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kVehicleRowIcon = 24;
constexpr qreal kVehicleRowRadius = 14;

// One vehicle: its icon and name; the current one tinted, with a check and a thicker border
// in the emphasis colour.
class VehicleRow final : public KitPressable
{
public:
    VehicleRow(DeliveryVehicle vehicle, bool current, QWidget *parent)
        : KitPressable({}, parent)
        , m_vehicle(vehicle)
        , m_current(current)
    {
        setObjectName(QStringLiteral("vehicle-") + deliveryVehicleWire(vehicle));
        setOnTap([this] { VornaSheet::pop(this, m_vehicle); });
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(fontOf(mdSemibold(theme().textPrimary)));
        return {320, qMax(kVehicleRowIcon, metrics.height()) + 28};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &t = theme();
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(m_current ? t.primaryOnSurface : t.border, m_current ? 2 : 1));
        painter.setBrush(m_current ? t.primaryTint : t.surface);
        painter.drawRoundedRect(box, kVehicleRowRadius, kVehicleRowRadius);
        paintFocusRing(painter, QRectF(rect()), kVehicleRowRadius);
        const qreal midY = height() / 2.0;
        const QColor ink = m_current ? t.onPrimaryTint : t.textPrimary;
        paintVornaIcon(painter,
                       QRectF(16, midY - kVehicleRowIcon / 2.0, kVehicleRowIcon, kVehicleRowIcon),
                       deliveryVehicleIcon(m_vehicle), kVehicleRowIcon, ink);
        painter.setFont(fontOf(mdSemibold(ink)));
        painter.setPen(ink);
        const qreal textX = 16 + kVehicleRowIcon + 12;
        painter.drawText(QRectF(textX, 0, width() - textX - 52, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, vehicleLabel(this, m_vehicle));
        if (m_current)
            paintVornaIcon(painter,
                           QRectF(width() - 16 - kVehicleRowIcon, midY - kVehicleRowIcon / 2.0,
                                  kVehicleRowIcon, kVehicleRowIcon),
                           {QStringLiteral("check_circle")}, kVehicleRowIcon, t.primaryOnSurface);
    }

private:
    DeliveryVehicle m_vehicle;
    bool m_current;
};

}  // namespace

VehiclePickerSheet::VehiclePickerSheet(std::optional<DeliveryVehicle> current, QString title,
                                       QString body, QWidget *parent)
    : KitWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(10);
    column->addWidget(new KitText(
        {.text = title, .style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }},
        this));
    column->addWidget(new KitText(
        {.text = body, .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }},
        this));
    column->addSpacing(4);
    for (const DeliveryVehicle vehicle : kDeliveryVehicles)
        column->addWidget(new VehicleRow(vehicle, current == vehicle, this));
}

QWidget *VehiclePickerSheet::row(DeliveryVehicle vehicle) const
{
    return findChild<QWidget *>(QStringLiteral("vehicle-") + deliveryVehicleWire(vehicle));
}

}  // namespace vorna
