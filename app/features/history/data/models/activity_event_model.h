#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

namespace vorna {

// One event of the account's activity: its type ("login", "order_placed" …) and when it
// happened.
struct ActivityEventModel final
{
    QString type{};
    QDateTime time{};

    // "type" in its text form ("" when absent or null); "at" as ISO 8601, the app clock's now
    // when absent, null or no date. An "at" that is not text fails (ModelFormatError).
    static ActivityEventModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const ActivityEventModel &) const = default;
};

}  // namespace vorna
