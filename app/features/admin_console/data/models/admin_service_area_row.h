#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// Whether a merchant has drawn its service area.
struct AdminServiceAreaRow final
{
    QString dealerId{};
    QString dealerName{};
    bool hasServiceArea = false;  // only for the JSON true

    static AdminServiceAreaRow fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminServiceAreaRow &) const = default;
};

// The answer's "items": none when missing or no list; an element that is no object fails.
std::vector<AdminServiceAreaRow> adminServiceAreasOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
