#pragma once

#include "features/admin_content/data/model/admin_ad.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class AdminAdsCubit;
class AdminAdsOnline;
class AppBarButton;
class KeyedEmptyData;
class ReadStateView;

// The platform's advertisements: one card per advertisement with its placement, weight and
// whether it is paused; a card opens its details, the add action a new one (while online).
class AdminAdsPage final : public QWidget
{
    Q_OBJECT

public:
    AdminAdsPage(std::unique_ptr<AdminAdsCubit> cubit, QWidget *parent);
    ~AdminAdsPage() override;

    AdminAdsCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    QVBoxLayout *cards() const { return m_cards; }
    AppBarButton *newAdButton() const { return m_add; }
    AdminAdsOnline &online() const { return *m_online; }

    QCoro::Task<void> openDetails(AdminAdModel ad);
    QCoro::Task<void> openNewAd();

private:
    void showAds();
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminAdsCubit> m_cubit;
    std::unique_ptr<AdminAdsOnline> m_online;
    AppBarButton *m_add;
    QVBoxLayout *m_cards;
    QWidget *m_emptyBox;
    ReadStateView *m_state;
    Subscription m_subscription;
};

}  // namespace vorna
