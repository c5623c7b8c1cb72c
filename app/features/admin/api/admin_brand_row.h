#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One cylinder brand of the platform's catalog.
struct AdminBrandRow final
{
    QString id{};
    QString name{};
    QString nameNe{};
    std::optional<double> sizeKg{};
    bool isActive = true;

    // Throws ModelFormatError when sizeKg is not a number.
    static AdminBrandRow fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminBrandRow &) const = default;
};

}  // namespace vorna
