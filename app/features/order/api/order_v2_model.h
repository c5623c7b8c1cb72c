#pragma once

#include "order_cancellation_model.h"
#include "order_contact_info_model.h"
#include "order_contact_model.h"
#include "order_delivery_model.h"
#include "order_line_model.h"
#include "order_payment_model.h"
#include "order_rating_model.h"
#include "order_status.h"
#include "order_status_history_entry.h"
#include "order_totals_model.h"
#include "placed_by_info_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The order document every "/orders" endpoint answers with. Read only: the app never
// writes one back.
struct OrderV2Model final
{
    QString id{};
    QString orderNumber{};
    QString dealerId{};
    OrderStatus status{};
    QString dealerNameSnapshot{};
    std::vector<OrderLineModel> lines{};
    OrderTotalsModel totals{};
    OrderDeliveryModel delivery{};
    OrderContactModel contact{};
    std::vector<OrderStatusHistoryEntry> statusHistory{};
    std::optional<QDateTime> placedAt{};
    std::optional<QDateTime> completedAt{};
    std::optional<QString> assignedToUserId{};
    OrderPaymentModel payment{};
    std::optional<OrderCancellationModel> cancellation{};
    std::optional<OrderRatingModel> rating{};
    std::optional<OrderContactInfoModel> dealerContact{};
    std::optional<OrderContactInfoModel> assignedAgent{};
    std::optional<PlacedByInfoModel> placedBy{};

    // Lenient for missing keys, nulls and nested values of another shape; a number field
    // holding a non-number, or a date field holding a non-text, throws ModelFormatError.
    static OrderV2Model fromMap(const nlohmann::ordered_json &map);

    bool operator==(const OrderV2Model &) const = default;
};

}  // namespace vorna
