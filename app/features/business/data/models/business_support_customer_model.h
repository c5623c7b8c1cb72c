#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// A customer the dealer may start a thread with, from the customer search.
struct BusinessSupportCustomerModel final
{
    QString id{};
    QString name{};
    QString phone{};

    // Each value in its text form, "" when missing.
    static BusinessSupportCustomerModel fromMap(const nlohmann::ordered_json &map);
    // The name, or the phone when the name is empty.
    QString title() const { return name.isEmpty() ? phone : name; }

    bool operator==(const BusinessSupportCustomerModel &) const = default;
};

}  // namespace vorna
