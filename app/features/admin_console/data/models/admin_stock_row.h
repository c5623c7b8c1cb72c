#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// One brand's stock at one merchant; the counts are JSON numbers cut to their whole part,
// any other kind fails.
struct AdminStockRow final
{
    QString dealerId{};
    QString dealerName{};
    QString brandName{};
    qint64 full = 0;
    qint64 empty = 0;
    qint64 unreturned = 0;

    // More than this many cylinders not returned is shown as a danger.
    static constexpr qint64 kUnreturnedAlarm = 10;

    static AdminStockRow fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminStockRow &) const = default;
};

// The answer's "items": none when missing or no list; an element that is no object fails.
std::vector<AdminStockRow> adminStockOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
