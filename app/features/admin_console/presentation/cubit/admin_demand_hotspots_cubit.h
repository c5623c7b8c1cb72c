#pragma once

#include "features/admin_console/api/admin_coverage_queue_repository.h"
#include "features/admin_console/api/admin_demand_hotspots_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <map>
#include <optional>
#include <vector>

namespace vorna {

// The hotspots shown: loading only while none are, and the code of a failed load.
struct AdminDemandHotspotsState final
{
    bool loading = true;
    std::vector<AdminDemandHotspot> items{};
    std::optional<QString> errorCode{};

    bool operator==(const AdminDemandHotspotsState &) const = default;
};

// The demand hotspots and marking their leads contacted. A reload keeps the hotspots shown
// until its answer replaces them, and a failed one keeps them; the latest load wins.
class AdminDemandHotspotsCubit final : public Cubit<AdminDemandHotspotsState>
{
public:
    explicit AdminDemandHotspotsCubit(AdminDemandHotspotsRepository hotspots = {},
                                      AdminCoverageQueueRepository leads = {});

    void load();
    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> reload(bool fresh = false);
    // PATCH the lead to "contacted", then the hotspots read again; as the coverage queue's.
    QCoro::Task<WriteResult<bool>> markContacted(QString leadId);

private:
    AdminDemandHotspotsRepository m_hotspots;
    AdminCoverageQueueRepository m_leads;
    std::map<QString, WriteIntent> m_intents;
    int m_generation = 0;
};

}  // namespace vorna
