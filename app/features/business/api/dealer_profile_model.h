#pragma once

#include "features/order/api/dealer_summary.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The dealer's public notice that gas is short.
struct ShortageNoticeModel final
{
    bool on = false;
    std::optional<QString> reason{};
    QString customText{};

    static ShortageNoticeModel fromMap(const nlohmann::ordered_json &map);
    // customText replaces the text; on stays unless given; the reason is the one given, none
    // when clearReason is set or no reason is given.
    ShortageNoticeModel copyWith(QString text, std::optional<bool> newOn = std::nullopt,
                                 std::optional<QString> newReason = std::nullopt,
                                 bool clearReason = false) const;
    bool operator==(const ShortageNoticeModel &) const = default;
};

// One item of the setup checklist.
struct ReadinessStep final
{
    QString key{};
    bool byMerchant = false;  // the dealer does it, not the platform
    bool done = false;

    bool operator==(const ReadinessStep &) const = default;
};

// The dealer's setup checklist, in the server's order.
struct DealerReadiness final
{
    bool ready = false;
    std::vector<ReadinessStep> steps{};

    // None unless value is an object.
    static std::optional<DealerReadiness> fromMap(const nlohmann::ordered_json &value);
    int doneCount() const;
    // A step of the dealer's own is still open.
    bool merchantHasWork() const;
    bool operator==(const DealerReadiness &) const = default;
};

// The server's record of one dealer as the dealer's own screens see it ("/dealers/:id").
struct DealerProfileModel final
{
    QString id{};
    QString displayName{};
    QString description{};
    QString contactPhone{};
    QString email{};
    QString website{};
    QString addressText{};
    std::optional<QString> logoUrl{};
    QString inHouseRules{};
    bool sellsFullCylinder = false;
    bool sellsHalfCylinder = false;
    double newCylinderPrice = 0;
    double refillPrice = 0;
    double nocPriceLimit = 0;  // 0: none set
    double halfCylinderPrice = 0;
    double refillDiscount = 0;
    double deliveryCharge = 0;
    bool acceptingOrders = true;
    ShortageNoticeModel shortageNotice{};
    QString status = QStringLiteral("active");
    std::optional<DealerReadiness> readiness{};

    // Texts in their text form, defaults for missing or null values; a flag or price of
    // another kind, or an "address", "offering" or "operational" that is not an object,
    // throws ModelFormatError.
    static DealerProfileModel fromMap(const nlohmann::ordered_json &map);
    // The same profile with another shortage notice.
    DealerProfileModel copyWith(ShortageNoticeModel notice) const;
    // The dealer as the customer's screens show one: identity and contact copied, the address
    // text as the address, and no prices (the empty offering, no brand rules, no notice).
    DealerSummary toSummary() const;
    bool operator==(const DealerProfileModel &) const = default;
};

}  // namespace vorna
