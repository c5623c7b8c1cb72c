#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// The server's copy of the Corporation's prices: how it syncs, when it last fetched and
// what went wrong since.
struct NocSyncStatusModel final
{
    // "noc", "mirror" or "off"; any other text shows as off.
    QString mode = QStringLiteral("off");
    std::optional<QDateTime> lastFetchedAt{};
    // "admin_device", "mirror", anything else: the server itself.
    std::optional<QString> lastFetchedSource{};
    std::optional<QDateTime> nextSyncAt{};
    qint64 consecutiveFailures = 0;
    std::optional<QString> lastError{};

    // A "consecutiveFailures" that is not a number, or a "locations" that is not an object,
    // throws ModelFormatError.
    static NocSyncStatusModel fromMap(const nlohmann::ordered_json &map);

    bool canSyncNow() const { return mode != QLatin1String("off"); }

    bool operator==(const NocSyncStatusModel &) const = default;
};

}  // namespace vorna
