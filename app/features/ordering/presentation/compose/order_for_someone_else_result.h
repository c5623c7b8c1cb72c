#pragma once

#include "features/setting/api/saved_address_model.h"

#include <QString>

#include <optional>

namespace vorna {

// The person an order is for when it is not the customer, and where to serve them.
struct OrderForSomeoneElseResult final
{
    // Trimmed.
    QString name{};
    // Ten digits of a Nepal mobile number.
    QString phone{};
    // A saved address of the customer's; none: the customer's own delivery address.
    std::optional<SavedAddressModel> address{};

    bool operator==(const OrderForSomeoneElseResult &) const = default;
};

}  // namespace vorna
