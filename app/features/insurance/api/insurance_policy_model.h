#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// The purchase record of one insured cylinder, from the day of its delivery.
struct InsurancePolicyModel final
{
    QString id{};
    QString policyNumber{};
    std::optional<QString> orderId{};
    QString orderNumber{};
    QString dealerName{};
    QString brandName{};
    std::optional<QDateTime> validFrom{};  // when cover starts
    std::optional<QDateTime> validTo{};    // the end of the claim period
    bool active = false;                   // a claim can still be filed

    static InsurancePolicyModel fromMap(const nlohmann::ordered_json &map);
    bool operator==(const InsurancePolicyModel &) const = default;
};

}  // namespace vorna
