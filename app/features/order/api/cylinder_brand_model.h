#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// A cylinder brand of the platform's catalogue.
struct CylinderBrandModel final
{
    QString id = {};
    // The name pickers show and search.
    QString name = {};
    QString nameNe = {};

    // The id from "_id", else from "id"; every field in its text form, "" when absent.
    static CylinderBrandModel fromMap(const nlohmann::ordered_json &map);
    // A brand known only by id and name (not in the loaded catalogue).
    static CylinderBrandModel named(const QString &id, const QString &name)
    {
        return {.id = id, .name = name, .nameNe = name};
    }

    bool operator==(const CylinderBrandModel &) const = default;
};

}  // namespace vorna
