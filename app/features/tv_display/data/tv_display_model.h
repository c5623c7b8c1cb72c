#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One TV linked to the shop.
struct TvDisplayModel final
{
    QString id{};
    // "android_tv", "apple_tv", anything else a TV of no particular kind.
    QString platform = QStringLiteral("other");
    QString deviceName{};
    std::optional<QDateTime> lastSeenAt{};

    // A missing or non-text id, or a platform or name that is not text, throws
    // ModelFormatError; a last-seen time that does not parse is absent.
    static TvDisplayModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const TvDisplayModel &) const = default;
};

}  // namespace vorna
