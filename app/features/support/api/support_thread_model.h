#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One of the user's support conversations: with the platform's support team, or with one
// dealer.
struct SupportThreadModel final
{
    QString threadId{};
    QString kind{};
    QString dealerName{};
    QString lastMessagePreview{};
    std::optional<QDateTime> lastMessageAt{};
    bool unread = false;

    // Lenient: texts in their text form ("" when absent), the time none when absent or
    // unreadable, unread only for the literal true.
    static SupportThreadModel fromMap(const nlohmann::ordered_json &map);

    // The thread with the platform's support team.
    bool isAdminThread() const { return kind == QLatin1String("customer_admin"); }

    bool operator==(const SupportThreadModel &) const = default;
};

}  // namespace vorna
