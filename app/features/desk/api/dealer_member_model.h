#pragma once

#include "features/tracking/api/delivery_vehicle.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One member of a dealer: owner, manager or delivery agent; active or still invited.
struct DealerMemberModel final
{
    QString userId{};
    QString role{};
    QString name{};
    QString phone{};
    QString state = QStringLiteral("active");
    // The member's usual vehicle; none for a wire text that names none.
    std::optional<DeliveryVehicle> vehicle{};

    // Every text in its text form, defaults when missing; an "onDuty" that is neither a flag
    // nor null throws ModelFormatError.
    static DealerMemberModel fromMap(const nlohmann::ordered_json &map);

    bool isInvited() const { return state == u"invited"; }
    // The name unless it is blank, else the phone.
    QString displayName() const;

    bool operator==(const DealerMemberModel &) const = default;
};

}  // namespace vorna
