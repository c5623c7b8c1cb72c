#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// The user an administrator is signed in as: name (may be empty), phone, and the time the
// server ends the session (kept, not acted upon).
struct ImpersonationInfo final
{
    QString name{};
    QString phone{};
    QDateTime endsAt{};

    // The name, or the phone when the name is empty.
    QString label() const { return name.isEmpty() ? phone : name; }

    // {"name", "phone", "endsAt": ISO 8601}.
    nlohmann::ordered_json toMap() const;
    // A map whose "endsAt" reads as an ISO 8601 date-time; none for anything else.
    static std::optional<ImpersonationInfo> fromMap(const nlohmann::ordered_json &value);
    // An ISO 8601 date-time; an invalid one for anything else.
    static QDateTime parseTime(const QString &text);

    bool operator==(const ImpersonationInfo &) const = default;
};

}  // namespace vorna
