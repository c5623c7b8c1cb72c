#pragma once

#include "features/partnership/api/partnership_lead.h"

#include <QString>

#include <optional>

namespace vorna {

// The partnership page: the user's lead once loaded, the form's edit and send flags, the
// code of the last failed submission and the households waiting near the chosen point.
struct PartnerWithVornaState final
{
    bool loading = true;
    std::optional<PartnershipLead> lead{};
    // The form is open over an existing lead.
    bool editing = false;
    bool submitting = false;
    std::optional<QString> errorCode{};
    std::optional<qint64> waiting{};

    bool operator==(const PartnerWithVornaState &) const = default;
};

}  // namespace vorna
