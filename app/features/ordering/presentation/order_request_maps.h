#pragma once

#include "features/ordering/presentation/compose/order_for_someone_else_result.h"

#include "features/order/api/dealer_offering.h"
#include "features/setting/api/address_state.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The local time now plus days, as ISO 8601 without a zone, with milliseconds.
QString requestedDateAfter(qint64 days);

// The delivery object of an order: the address text, the address's street, building, floor
// and details, the date the offering's delivery days give and its first window;
// "instructions" only when given.
nlohmann::ordered_json deliveryRequestMap(const QString &text, const AddressState &address,
                                          const DealerOffering &offering,
                                          const std::optional<QString> &instructions);

// The contact object: the recipient's name and normalised phone, or only the customer's
// own phone.
nlohmann::ordered_json contactRequestMap(const std::optional<OrderForSomeoneElseResult> &recipient,
                                         const QString &ownPhone);

}  // namespace vorna
