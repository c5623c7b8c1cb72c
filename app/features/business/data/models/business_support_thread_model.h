#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One of a dealer's support threads: with the platform's support team, one of the dealer's
// staff, or a customer (every other kind).
struct BusinessSupportThreadModel final
{
    QString threadId{};
    QString kind{};
    // The counterpart's name ("user" → "name").
    QString name{};
    std::optional<QDateTime> lastMessageAt{};
    QString lastMessagePreview{};
    bool unread = false;

    // Lenient: texts in their text form ("" when absent), the time none when absent or
    // unreadable, unread only for the literal true.
    static BusinessSupportThreadModel fromMap(const nlohmann::ordered_json &map);

    bool isAdminThread() const { return kind == QLatin1String("merchant_admin"); }
    bool isStaffThread() const { return kind == QLatin1String("dealer_staff"); }

    bool operator==(const BusinessSupportThreadModel &) const = default;
};

}  // namespace vorna
