#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// Who accepted which legal document, in which role and when.
struct AdminLegalAcceptanceModel final
{
    QString contentType{};
    QString role{};
    QString name{};
    QString phone{};
    std::optional<QDateTime> acceptedAt{};

    static AdminLegalAcceptanceModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminLegalAcceptanceModel &) const = default;
};

// The "items" of the answer in order; none when "items" is no list.
std::vector<AdminLegalAcceptanceModel> adminLegalAcceptancesOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
