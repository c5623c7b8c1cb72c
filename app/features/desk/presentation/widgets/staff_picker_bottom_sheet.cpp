/*
 * Builds the sheet from top to bottom: close arrow, titles, vehicle chips and one row for each
 * member. A chip calls choose(), which stores the vehicle in m_vehicle and renews the check on the
 * chips; a row closes the sheet with its member and the vehicle stored at that moment. The chips
 * in m_chips stand in the order of kDeliveryVehicles, shifted by one for the leading "usual" chip,
 * and choose() relies on that.
 */
#include "staff_picker_bottom_sheet.h"

#include "features/tracking/api/delivery_vehicle_look.h"

#include "sheet_pick_row.h"

#include "features/desk/presentation/views/desk_order_texts.h"

#include "core/frame/flow_row.h"
#include "core/frame/vorna_icon_button.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

CusButton *vehicleChip(QString label, VornaIcon glyph, std::function<void()> onPressed)
{
    return new CusButton({.label = std::move(label),
                          .glyph = std::move(glyph),
                          .variant = CusButtonVariant::toggle,
                          .onPressed = std::move(onPressed),
                          .color = ColorRole::primaryOnSurface});
}

}  // namespace

StaffPickerBottomSheet::StaffPickerBottomSheet(std::vector<DealerMemberModel> members,
                                               QWidget *parent)
    : OrderSheetSurface(parent)
    , m_members(std::move(members))
{
    auto *header = new QHBoxLayout;
    header->addWidget(new VornaIconButton({.icon = {.name = QStringLiteral("keyboard_arrow_down")},
                                           .color = ColorRole::textPrimary,
                                           .label = l10n::close(this),
                                           .onTap = [this] { VornaSheet::pop(this); }}));
    header->addStretch(1);
    column()->addLayout(header);
    column()->addWidget(
        new KitText({.text = l10n::assignToStaff(this),
                     .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    column()->addWidget(
        new KitText({.text = l10n::vehicleForThisDelivery(this),
                     .style = TextLook{TextStyleName::smMedium, ColorRole::textSecondary}}));

    // The chips wrap onto a second line rather than scroll out of sight at large text.
    auto *chips = new FlowRow(Spacing::s8);
    // Has to be the first entry of m_chips: choose() takes index 0 to mean that no vehicle is set.
    CusButton *usual = vehicleChip(l10n::vehicleAuto(this), {}, [this] { choose(std::nullopt); });
    usual->setObjectName(QStringLiteral("vehicle-usual"));
    m_chips.push_back(usual);
    chips->add(usual);
    for (const DeliveryVehicle vehicle : kDeliveryVehicles) {
        CusButton *chip = vehicleChip(vehicleLabel(this, vehicle), deliveryVehicleIcon(vehicle),
                                      [this, vehicle] { choose(vehicle); });
        chip->setObjectName(QStringLiteral("dispatch-vehicle-") + deliveryVehicleWire(vehicle));
        m_chips.push_back(chip);
        chips->add(chip);
    }
    column()->addWidget(chips);

    if (m_members.empty()) {
        column()->addWidget(
            new KitText({.text = l10n::noDeliveryStaffFound(this),
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                         .alignment = Qt::AlignHCenter}));
    }
    for (const DealerMemberModel &member : m_members) {
        // Copied so that the tap handler holds its own id rather than a reference to the loop's
        // member.
        const QString userId = member.userId;
        auto *row = new SheetPickRow(
            {.icon = {.name = QStringLiteral("person")},
             .title = member.displayName(),
             .subtitle = deskRoleLabel(this, member.role),
             .trailingIcon = member.vehicle ? deliveryVehicleIcon(*member.vehicle) : VornaIcon{},
             .onTap = [this, userId] {
                 // m_vehicle is read on the tap, not when the row is built, so the latest chip
                 // counts. The member's own vehicle is not put into the answer; an empty vehicle
                 // stands for it.
                 VornaSheet::pop(this, StaffPick{.userId = userId, .vehicle = m_vehicle});
             }});
        m_rows.push_back(row);
        column()->addWidget(row);
    }
    column()->addStretch(1);
    // Runs once the chips exist, so the sheet opens with the "usual" chip checked.
    choose(std::nullopt);
}

void StaffPickerBottomSheet::choose(std::optional<DeliveryVehicle> vehicle)
{
    m_vehicle = vehicle;
    for (std::size_t index = 0; index < m_chips.size(); ++index) {
        // Starts from the chip's present arguments and changes only the check, which keeps its
        // label, glyph and handler.
        CusButton::Args args = m_chips[index]->args();
        // Motorcycle is entry 1 of kDeliveryVehicles, so chip 2 is checked and the others are
        // cleared. With no vehicle, chip 0 is checked and the test before the comparison keeps the
        // empty optional from being read.
        args.checked = index == 0 ? !vehicle : vehicle && kDeliveryVehicles[index - 1] == *vehicle;
        m_chips[index]->setArgs(std::move(args));
    }
}

}  // namespace vorna
