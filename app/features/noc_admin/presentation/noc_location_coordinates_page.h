#pragma once

#include "features/noc_admin/presentation/noc_location_coordinates_cubit.h"

#include "core/bloc/subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class NocPriceCubit;

// The administrators' list of priced locations, those without coordinates first; a tile
// opens the edit page. Every loaded list goes to the depot holder, so that the nearest-depot
// search uses it at once. Any other role sees that the page is for administrators.
class NocLocationCoordinatesPage final : public QWidget
{
    Q_OBJECT

public:
    NocLocationCoordinatesPage(bool admin, NocPriceCubit *prices, NocPriceRepository repository,
                               QWidget *parent = nullptr);
    ~NocLocationCoordinatesPage() override;

    NocLocationCoordinatesCubit &cubit() { return m_cubit; }

private:
    void show(const NocLocationCoordinatesState &state);
    QWidget *buildList(const std::vector<NocLocationModel> &locations);
    QCoro::Task<void> edit(NocLocationModel location);
    static QCoro::Task<std::optional<QString>> saveThrough(QPointer<NocLocationCoordinatesPage> page,
                                                           NocLocationModel location,
                                                           double latitude, double longitude);

    NocLocationCoordinatesCubit m_cubit;
    NocPriceCubit *m_prices;
    QVBoxLayout *m_slot;
    QWidget *m_body = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
