#pragma once

#include "features/partnership/api/partnership_lead.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The partnership-lead endpoints. A plain value; every failure reaches the caller, a lead
// or a count of another shape as ModelFormatError.
class PartnershipLeadRepository final : public ApiRepository<PartnershipLeadRepository>
{
public:
    PartnershipLeadRepository() = default;

    // GET "/partnership-leads/mine": the answer's "lead" when it is an object, else none.
    QCoro::Task<std::optional<PartnershipLead>> mine() const;
    // Whether mine() gives a lead, whatever its state.
    QCoro::Task<bool> hasOpenLead() const;
    // GET "/partnership-leads/demand": the households waiting near the point, as the server
    // counts them; 0 without a count.
    QCoro::Task<qint64> waitingNear(double lat, double lng) const;
    // POST "/partnership-leads": a first request or an update of the user's one. Shop name
    // and note are trimmed and left out when blank.
    QCoro::Task<void> submit(QString areaLabel, QString note, QString shopName, double lat,
                             double lng) const;
};

}  // namespace vorna
