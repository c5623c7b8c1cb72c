/*
 * Loads the places with waiting customers and marks their leads contacted. A reload keeps the old
 * rows on show until its answer replaces them, and a failure adds an error code to them. A mark is
 * written through the lead repository, and a written one reloads the hotspots, as they hold the
 * leads.
 */
#include "admin_demand_hotspots_cubit.h"

#include "lead_contacted_write.h"

#include "core/bloc/owner.h"

namespace vorna {

AdminDemandHotspotsCubit::AdminDemandHotspotsCubit(AdminDemandHotspotsRepository hotspots,
                                                   AdminCoverageQueueRepository leads)
    : Cubit(AdminDemandHotspotsState{})
    , m_hotspots(std::move(hotspots))
    , m_leads(std::move(leads))
{}

void AdminDemandHotspotsCubit::load()
{
    launch(reload());
}

QCoro::Task<void> AdminDemandHotspotsCubit::reload(bool fresh)
{
    const int generation = ++m_generation;
    // Copied because the emits replace the state, and a failed read needs these rows again.
    std::vector<AdminDemandHotspot> shown = state().items;
    // loading is true only with no rows to show. The state is built anew, so an earlier error code
    // is dropped.
    emit(AdminDemandHotspotsState{.loading = shown.empty(), .items = shown});
    const Owner owner = this->owner();
    const AdminDemandHotspotsRepository reader = (fresh ? m_hotspots.fresh() : m_hotspots).ownedBy(owner);
    QCoro::Task<std::vector<AdminDemandHotspot>> read = asApiFailure(reader.list());
    Outcome<std::vector<AdminDemandHotspot>> answer = co_await owner.attempt(std::move(read));
    // A later reload has started, so this answer is dropped, whether good or failed.
    if (generation != m_generation)
        co_return;
    if (!answer) {
        const QString code = answer.error().code();
        co_return emit(AdminDemandHotspotsState{
            .loading = false, .items = std::move(shown), .errorCode = code});
    }
    emit(AdminDemandHotspotsState{.loading = false, .items = std::move(answer).value()});
}

QCoro::Task<WriteResult<bool>> AdminDemandHotspotsCubit::markContacted(QString leadId)
{
    const Owner owner = this->owner();
    LeadContactedWrite write{.repository = m_leads, .id = leadId};
    WriteIntent &intent = m_intents[leadId];
    WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    if (result.written()) {
        QCoro::Task<void> reloaded = reload();
        co_await owner.call(std::move(reloaded));
    }
    co_return result;
}

}  // namespace vorna
