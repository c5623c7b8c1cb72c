#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// One loyalty tier rule: a draft until published.
struct AdminTierRuleRow final
{
    QString id{};
    QString name{};
    qint64 minPoints = 0;
    double earnRate = 1.0;
    QString rewardCopy{};
    QString state = QStringLiteral("draft");

    bool isPublished() const { return state == u"published"; }

    // Throws ModelFormatError when minPoints or earnRate is not a number.
    static AdminTierRuleRow fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminTierRuleRow &) const = default;
};

}  // namespace vorna
