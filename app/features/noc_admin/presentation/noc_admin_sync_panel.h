#pragma once

#include "features/noc_admin/presentation/noc_price_admin_cubit.h"

#include "core/bloc/subscription.h"
#include "core/widget/kit/kit_widget.h"

#include <memory>

class QVBoxLayout;

namespace vorna {

class NocPriceCubit;

// The administrators' panel at the end of the prices page: the server's sync status, "Sync
// now", the fetch from this device and the link to the depot coordinates. It owns its holder,
// made with the panel, which reads the status at once.
class NocAdminSyncPanel final : public KitWidget
{
    Q_OBJECT

public:
    NocAdminSyncPanel(NocPriceCubit *prices, NocPriceRepository repository = {},
                      QWidget *parent = nullptr);
    ~NocAdminSyncPanel() override;

    NocPriceAdminCubit &cubit() { return *m_cubit; }

private:
    void show(const NocPriceAdminState &state);
    void afterAction(QCoro::Task<bool> action);
    QWidget *buildStatus(const NocSyncStatusModel &status);
    QWidget *buildCoordinatesLink();

    std::unique_ptr<NocPriceAdminCubit> m_cubit;
    NocPriceCubit *m_prices;
    QVBoxLayout *m_slot;
    QWidget *m_body = nullptr;
    Subscription m_subscription;
    Subscription m_pricesSubscription;
};

}  // namespace vorna
