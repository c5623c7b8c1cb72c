#pragma once

#include "features/order/api/order_line_model.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// What POST "/orders" sends: the composer's delivery and contact objects as they are, the
// goods lines, the grand total the customer was shown and the delivery position.
struct OrderCreateRequest final
{
    nlohmann::ordered_json contact = nlohmann::ordered_json::object();
    nlohmann::ordered_json delivery = nlohmann::ordered_json::object();
    qint64 expectedTotal = 0;
    double lat = 0;
    double lng = 0;
    std::vector<OrderLineModel> lines = {};
    bool redeemLoyaltyPoints = false;
    std::optional<QString> insuranceDocumentId = {};
    QString paymentMethod = QStringLiteral("cash");
    bool signWithSaved = false;
};

// What POST "/orders/walk-in" sends to record a counter sale.
struct WalkInCreateRequest final
{
    bool completeNow = false;
    std::optional<nlohmann::ordered_json> contact = {};
    QString dealerId{};
    std::optional<nlohmann::ordered_json> delivery = {};
    std::optional<QString> insuranceDocumentId = {};
    std::vector<OrderLineModel> lines = {};
    QString paymentMethod{};
    std::optional<QString> walkInCode = {};
};

}  // namespace vorna
