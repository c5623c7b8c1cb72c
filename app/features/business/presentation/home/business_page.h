#pragma once

#include "business_home_state.h"

#include "features/business/presentation/analytics/dealer_analytics_state.h"

#include "core/bloc/subscription.h"
#include "core/widget/coach_tour/coach_tour_step.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

struct RouteRequest;

class AcceptingOrdersCard;
class BusinessHomeCubit;
class DealerAnalyticsCubit;
class HomeNavTile;
class InHouseRulesCard;
class KitText;
class PricesSection;
class ReadStateView;
class SetupCard;
class ShortageNoticeCard;
class TodayStatsRow;

// The dealer's home tab: the header with the greeting, the business name and the bell; the
// setup checklist while the shop cannot take orders; the counter sale; the cylinders lent
// out; the accepting-orders switch; the daily reward; the in-house rules; today's figures;
// the other items and the customers; the prices; the shortage notice; the advertisements.
// Its coach tour "bizhome" shows once per device and can be replayed from the More page
// while the home exists.
class BusinessPage final : public QWidget
{
    Q_OBJECT

public:
    BusinessPage(std::unique_ptr<BusinessHomeCubit> home,
                 std::unique_ptr<DealerAnalyticsCubit> analytics, QWidget *parent);
    ~BusinessPage() override;

    static QString tourId() { return QStringLiteral("bizhome"); }

    BusinessHomeCubit &home() const { return *m_home; }
    DealerAnalyticsCubit &analytics() const { return *m_analytics; }
    KitText *nameText() const { return m_name; }
    // The skeleton bone shown in place of an empty name.
    QWidget *nameBone() const { return m_nameBone; }
    ReadStateView *readState() const { return m_readState; }
    SetupCard *setupCard() const { return m_setup; }
    HomeNavTile *lentTile() const { return m_lent; }
    AcceptingOrdersCard *acceptingCard() const { return m_accepting; }
    InHouseRulesCard *rulesCard() const { return m_rules; }
    TodayStatsRow *todayStats() const { return m_today; }
    HomeNavTile *productsTile() const { return m_products; }
    HomeNavTile *customersTile() const { return m_customers; }
    PricesSection *pricesSection() const { return m_prices; }
    ShortageNoticeCard *noticeCard() const { return m_notice; }

    // Pull to refresh, Retry and the connection coming back: the profile with the lent totals.
    QCoro::Task<void> load(bool fresh = false);
    QCoro::Task<void> openSetupStep(QString stepKey);
    QCoro::Task<void> openPricesSheet();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildList();
    void showState(const BusinessHomeState &state);
    void readTexts();
    void onTabChanged(std::optional<int> tab);
    void onOrdersChanged();
    void refreshUnreadCount();
    QCoro::Task<void> open(RouteRequest request);
    QCoro::Task<void> openCounterSale();
    QCoro::Task<void> openLent();
    QCoro::Task<void> openProducts();
    QCoro::Task<void> openCompanyDetails();
    QCoro::Task<void> openNotifications();
    void maybeStartTour();
    void replayTour();
    std::vector<CoachTourStep> tourSteps() const;

    std::unique_ptr<BusinessHomeCubit> m_home;
    std::unique_ptr<DealerAnalyticsCubit> m_analytics;
    KitText *m_greeting = nullptr;
    KitText *m_name = nullptr;
    QWidget *m_nameBone = nullptr;
    ReadStateView *m_readState = nullptr;
    SetupCard *m_setup = nullptr;
    HomeNavTile *m_lent = nullptr;
    AcceptingOrdersCard *m_accepting = nullptr;
    InHouseRulesCard *m_rules = nullptr;
    TodayStatsRow *m_today = nullptr;
    HomeNavTile *m_products = nullptr;
    HomeNavTile *m_customers = nullptr;
    PricesSection *m_prices = nullptr;
    ShortageNoticeCard *m_notice = nullptr;
    bool m_tourStarted = false;
    Subscription m_homeSubscription;
    Subscription m_analyticsSubscription;
    Subscription m_tabSubscription;
    Subscription m_ordersSubscription;
    Subscription m_paletteSubscription;
};

}  // namespace vorna
