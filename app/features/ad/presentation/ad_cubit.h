#pragma once

#include "ad_state.h"

#include "features/ad/data/repository/ad_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <vector>

namespace vorna {

// The ads of one placement for one carousel: loaded once, only over Wi-Fi or Ethernet,
// with an impression for every page the user turns to and a click for every tap. Banners
// that ship with the application are never reported.
class AdCubit final : public Cubit<AdState>
{
public:
    explicit AdCubit(QString placement, AdRepository repository = {});

    const QString &placement() const { return m_placement; }
    // The loaded ads; empty in every other state.
    std::vector<AdModel> ads() const;

    // AdLoading, then AdLoaded (an impression for the first ad) or AdError. On any other
    // connection than Wi-Fi or Ethernet AdLoaded with no ads, without asking the server.
    void load(QString dealerId = {});
    // An impression for the ad at index of the loaded list; nothing outside it.
    void onPageChanged(int index);
    // Reports the click; a failure is swallowed.
    QCoro::Task<void> recordClick(AdModel ad);

private:
    QCoro::Task<void> loadAds(QString dealerId);
    void recordImpression(const AdModel &ad);

    QString m_placement;
    AdRepository m_repository;
};

}  // namespace vorna
