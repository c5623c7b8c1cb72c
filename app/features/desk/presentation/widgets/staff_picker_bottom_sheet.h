#pragma once

#include "features/order/api/order_sheet_surface.h"

#include "features/desk/api/dealer_member_model.h"

#include <optional>
#include <vector>

namespace vorna {

class CusButton;
class SheetPickRow;

// What the staff picker closes with: the member to dispatch with and the vehicle for this
// delivery (none: the member's usual one).
struct StaffPick final
{
    QString userId{};
    std::optional<DeliveryVehicle> vehicle{};

    bool operator==(const StaffPick &) const = default;
};

// Picks who delivers an order and on what: "Their usual" or one vehicle, then a member of
// the list as given (its own vehicle is shown, not chosen). A tap on a member closes the
// sheet with a StaffPick; the arrow closes it without one.
class StaffPickerBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit StaffPickerBottomSheet(std::vector<DealerMemberModel> members,
                                    QWidget *parent = nullptr);

    const std::optional<DeliveryVehicle> &vehicle() const { return m_vehicle; }
    // "Their usual", then bicycle, motorcycle and truck.
    const std::vector<CusButton *> &vehicleChips() const { return m_chips; }
    const std::vector<SheetPickRow *> &memberRows() const { return m_rows; }

private:
    void choose(std::optional<DeliveryVehicle> vehicle);

    std::vector<DealerMemberModel> m_members;
    std::optional<DeliveryVehicle> m_vehicle;
    std::vector<CusButton *> m_chips;
    std::vector<SheetPickRow *> m_rows;
};

}  // namespace vorna
