#pragma once

#include "partner_with_vorna_state.h"

#include "features/partnership/api/partnership_lead_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The partnership page's own holder: loads the user's lead at once, sends or updates it,
// and follows the waiting count of the latest chosen point only.
class PartnerWithVornaCubit final : public Cubit<PartnerWithVornaState>
{
public:
    explicit PartnerWithVornaCubit(PartnershipLeadRepository repository = {});

    // A failed lookup counts as no lead.
    void load();
    // load() that completes when the lead is in (pull to refresh).
    QCoro::Task<void> reload();
    // Only the answer to the latest call is shown; a failure leaves no count.
    void loadWaiting(double lat, double lng);
    // True once sent; the lead as the server now holds it, or one made here when that
    // lookup fails. On failure the error's code stays in the state.
    QCoro::Task<bool> submit(QString areaLabel, QString note, QString shopName, double lat,
                             double lng);
    void startEditing();
    void cancelEditing();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runLoadWaiting(double lat, double lng);
    QCoro::Task<std::optional<PartnershipLead>> mineOrNone();
    void change(const std::function<void(PartnerWithVornaState &)> &edit);

    PartnershipLeadRepository m_repository;
    int m_waitingRequests = 0;
};

}  // namespace vorna
