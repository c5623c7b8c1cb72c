#pragma once

#include "admin_read_page.h"

#include "features/admin_console/presentation/cubit/admin_demand_hotspots_cubit.h"

#include "core/bloc/subscription.h"

#include <memory>

namespace vorna {

// The places where households wait for a merchant, busiest first and numbered, each with a
// way to open it in maps (when the platform knows where it is) and the shop owners there who
// offered to partner, with a call button and the mark-contacted button. A reload keeps the
// hotspots shown; a mark that fails says so.
class AdminDemandHotspotsPage final : public AdminReadPage
{
    Q_OBJECT

public:
    AdminDemandHotspotsPage(std::unique_ptr<AdminDemandHotspotsCubit> cubit, QWidget *parent);
    ~AdminDemandHotspotsPage() override;

    AdminDemandHotspotsCubit &cubit() const { return *m_cubit; }
    QCoro::Task<void> markContacted(QString leadId);

private:
    void follow();
    QWidget *hotspotCard(int number, const AdminDemandHotspot &hotspot);
    QWidget *leadRow(const AdminCoverageLeadModel &lead);

    std::unique_ptr<AdminDemandHotspotsCubit> m_cubit;
    Subscription m_subscription;
};

}  // namespace vorna
