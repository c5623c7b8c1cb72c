#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// A shortage notice a dealer has published; shown only when it has a reason.
struct ShortageNoticeInfo final
{
    // "demand", "truck", "distributor" or "other".
    std::optional<QString> reason = {};
    // The text shown for the reason "other".
    QString customText = {};

    static ShortageNoticeInfo fromMap(const nlohmann::ordered_json &map);
    // "reason" (null when none) and "customText".
    nlohmann::ordered_json toMap() const;

    bool operator==(const ShortageNoticeInfo &) const = default;
};

}  // namespace vorna
