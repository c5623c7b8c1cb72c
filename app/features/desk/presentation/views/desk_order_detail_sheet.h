#pragma once

#include "features/desk/domain/dealer_order_actions.h"
#include "features/order/api/order_sheet_surface.h"
#include "features/order/api/order_v2_model.h"

#include <functional>
#include <optional>
#include <vector>

namespace vorna {

class CusButton;

// The short detail of one desk (or deliveries) order: its summary in full size, "Correct
// order" where it can be, the shortage link for the staff, the order's actions (each closes
// the sheet first) and Close.
class DeskOrderDetailSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    struct Args
    {
        OrderV2Model order{};
        bool forDeliveryStaff = false;
        std::optional<QString> staffName{};
        // The online flag of the moment the sheet opened.
        bool online = true;
        std::function<void(DealerOrderAction)> onAction{};
        std::function<void()> onCorrect{};
        // Staff only, for orders on the road or past it.
        std::function<void()> onReportIssue{};
    };

    explicit DeskOrderDetailSheet(Args args, QWidget *parent = nullptr);

    // "Cylinder or cash not received?" is offered on the road and after it.
    static bool offersShortageReport(const OrderV2Model &order);

    const std::vector<std::pair<DealerOrderAction, CusButton *>> &actionButtons() const
    {
        return m_buttons;
    }
    CusButton *correctLink() const { return m_correct; }
    CusButton *reportIssueLink() const { return m_reportIssue; }

private:
    Args m_args;
    std::vector<std::pair<DealerOrderAction, CusButton *>> m_buttons;
    CusButton *m_correct = nullptr;
    CusButton *m_reportIssue = nullptr;
};

// The action button of an order outside the painted cards: outlined, in the danger colour
// for Cancel and Failed, the accent colour otherwise.
CusButton *dealerActionButton(const QWidget *context, DealerOrderAction action, bool enabled,
                              std::function<void()> onPressed);

}  // namespace vorna
