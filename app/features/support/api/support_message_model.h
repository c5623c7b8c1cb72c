#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One message of any support chat: the customer's threads, a dealer's threads and the
// administrators' inbox all read their messages with fromMap.
struct SupportMessageModel final
{
    std::optional<QString> id{};
    // "customer", "dealer" or "admin": who wrote it.
    QString senderRole = QStringLiteral("customer");
    QString text{};
    QDateTime createdAt{};

    // Lenient: a missing or null "senderRole" is "customer"; a missing or unreadable
    // "createdAt" is the current local time. Never fails on an object.
    static SupportMessageModel fromMap(const nlohmann::ordered_json &map);

    // The customer's view: everything the customer did not write.
    bool isFromCounterpart() const;

    bool operator==(const SupportMessageModel &) const = default;
};

}  // namespace vorna
