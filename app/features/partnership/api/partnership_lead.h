#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// A shop owner's request to become a dealer: where the shop is, its name, a note, and how
// far the platform's staff have followed it up ("new", "seen", "contacted").
struct PartnershipLead final
{
    QString state = QStringLiteral("new");
    QString areaLabel{};
    QString shopName{};
    QString note{};
    QString contactPhone{};
    std::optional<double> lat{};
    std::optional<double> lng{};

    // Throws ModelFormatError when a text field holds something other than a text or
    // null, or a coordinate something other than a number or null.
    static PartnershipLead fromMap(const nlohmann::ordered_json &map);

    bool isContacted() const { return state == u"contacted"; }
    bool isSeen() const { return state == u"seen" || isContacted(); }

    bool operator==(const PartnershipLead &) const = default;
};

}  // namespace vorna
