#pragma once

#include "features/business/api/dealer_profile_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The person who signs in as a merchant's owner.
struct AdminDealerOwner final
{
    // Never empty.
    QString phone{};
    QString name{};

    // None unless value is an object whose "phone", in its text form, is not empty.
    static std::optional<AdminDealerOwner> fromMap(const nlohmann::ordered_json &value);

    bool operator==(const AdminDealerOwner &) const = default;
};

// One merchant of the administrators' list. Lenient: texts in their text form, "" when absent.
struct AdminDealerRow final
{
    // "_id", else "id".
    QString id{};
    QString code{};
    QString displayName{};
    // "draft" when absent.
    QString status = QStringLiteral("draft");
    // "serviceArea" holds any value that is not null.
    bool hasServiceArea = false;
    std::optional<AdminDealerOwner> owner{};
    std::optional<DealerReadiness> readiness{};

    static AdminDealerRow fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminDealerRow &) const = default;
};

// One page of the merchants' list: "items" that is not a list is empty, an element that is
// not an object fails the read (ModelFormatError); "page" 1 when absent.
struct AdminDealerListPage final
{
    std::vector<AdminDealerRow> items{};
    qint64 page = 1;
    bool hasMore = false;

    static AdminDealerListPage fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminDealerListPage &) const = default;
};

}  // namespace vorna
