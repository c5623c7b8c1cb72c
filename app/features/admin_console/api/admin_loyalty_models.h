#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vorna {

// One customer with loyalty points: "userId", "name", "phone" (any value in its text form,
// "" when absent) and "points" (a number truncated, 0 when absent; anything else fails).
struct AdminLoyaltyCustomerRow final
{
    QString userId{};
    QString name{};
    QString phone{};
    qint64 points = 0;

    // The name, or the phone when the name is empty.
    const QString &label() const { return name.isEmpty() ? phone : name; }

    static AdminLoyaltyCustomerRow fromMap(const nlohmann::ordered_json &map);
    bool operator==(const AdminLoyaltyCustomerRow &) const = default;
};

// A page of loyalty customers: "items" (every element an object, or the answer fails; none
// when not a list), "page" (1), "total" (0), "hasMore" (only when true). "limit" must be a
// number when present and is not kept.
struct AdminLoyaltyCustomersPageModel final
{
    std::vector<AdminLoyaltyCustomerRow> items{};
    qint64 page = 1;
    qint64 total = 0;
    bool hasMore = false;

    static AdminLoyaltyCustomersPageModel fromMap(const nlohmann::ordered_json &map);
};

// One manual grant of the history. Text fields take any value in its text form, integers any
// number truncated (anything else fails the page), "createdAt" an ISO 8601 instant (none
// when absent or not one).
struct AdminLoyaltyGrantRow final
{
    std::optional<QString> id{};
    QString kind = QStringLiteral("single");
    std::optional<QString> target{};  // "merchant", "users" or "all" for a bulk grant
    QString title{};
    QString phone{};
    QString orderNumber{};
    qint64 points = 0;  // negative takes points away
    qint64 recipientCount = 0;
    qint64 skippedCount = 0;
    QString note{};
    QString grantedBy{};
    std::optional<QDateTime> createdAt{};

    bool isBulk() const { return kind == u"bulk"; }

    static AdminLoyaltyGrantRow fromMap(const nlohmann::ordered_json &map);
    bool operator==(const AdminLoyaltyGrantRow &) const = default;
};

// A page of manual grants: "items" (object elements; a value that is not a list fails),
// "page" (1), "hasMore" (only when true).
struct AdminLoyaltyGrantsPageModel final
{
    std::vector<AdminLoyaltyGrantRow> items{};
    qint64 page = 1;
    bool hasMore = false;

    static AdminLoyaltyGrantsPageModel fromMap(const nlohmann::ordered_json &map);
};

// A merchant a bulk grant can address: "dealerId", "name", "customerCount" (0).
struct AdminLoyaltyMerchantRow final
{
    QString dealerId{};
    QString name{};
    qint64 customerCount = 0;

    static AdminLoyaltyMerchantRow fromMap(const nlohmann::ordered_json &map);
    bool operator==(const AdminLoyaltyMerchantRow &) const = default;
};

// The merchants that have loyalty customers: "items" (object elements), "allCustomers" (0):
// how many customers a platform-wide grant reaches.
struct AdminLoyaltyMerchantsModel final
{
    std::vector<AdminLoyaltyMerchantRow> items{};
    qint64 allCustomers = 0;

    static AdminLoyaltyMerchantsModel fromMap(const nlohmann::ordered_json &map);
    bool operator==(const AdminLoyaltyMerchantsModel &) const = default;
};

// The outcome of a bulk grant: "applied" and "skipped" (0 each when absent).
struct AdminLoyaltyBulkResult final
{
    qint64 applied = 0;
    qint64 skipped = 0;

    static AdminLoyaltyBulkResult fromMap(const nlohmann::ordered_json &map);
    bool operator==(const AdminLoyaltyBulkResult &) const = default;
};

}  // namespace vorna
