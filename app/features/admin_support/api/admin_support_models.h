#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// One thread of the administrators' support inbox. Lenient: texts in their text form ("" when
// absent), flags true only for the literal true, the time none when absent or unreadable.
struct AdminSupportThreadModel final
{
    QString threadId{};
    QString kind{};
    // "name" of the object "user"; "" when that is missing or not an object.
    QString name{};
    bool isStaff = false;
    QString dealerName{};
    std::optional<QDateTime> lastMessageAt{};
    QString lastMessagePreview{};
    bool unreadForAdmin = false;

    static AdminSupportThreadModel fromMap(const nlohmann::ordered_json &map);

    // A thread with a dealer; every other kind is with a single user.
    bool isMerchantThread() const { return kind == QLatin1String("merchant_admin"); }
    QString displayName() const { return isMerchantThread() ? dealerName : name; }

    bool operator==(const AdminSupportThreadModel &) const = default;
};

// One page of the inbox: "items" that is not a list is empty, "page" 1 and "unreadCount" 0
// when absent.
struct AdminSupportThreadListPage final
{
    std::vector<AdminSupportThreadModel> items{};
    qint64 page = 1;
    bool hasMore = false;
    qint64 unreadCount = 0;

    static AdminSupportThreadListPage fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminSupportThreadListPage &) const = default;
};

// A user the customer search found.
struct AdminSupportUserModel final
{
    QString id{};
    QString name{};
    QString phone{};

    static AdminSupportUserModel fromMap(const nlohmann::ordered_json &map);
    // The name, or the phone when the name is empty.
    QString title() const { return name.isEmpty() ? phone : name; }

    bool operator==(const AdminSupportUserModel &) const = default;
};

}  // namespace vorna
