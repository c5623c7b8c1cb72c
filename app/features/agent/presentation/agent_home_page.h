#pragma once

#include "agent_earnings_state.h"
#include "agent_vehicle_state.h"
#include "duty_state.h"

#include "core/bloc/subscription.h"
#include "core/widget/coach_tour/coach_tour_step.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QBoxLayout;

namespace vorna {

struct RouteRequest;

class AgentEarningsCubit;
class AgentHomeTile;
class AgentVehicleCubit;
class DutyCard;
class DutyCubit;
class KitText;

// A delivery member's home tab: greeting, the counter-sale slot, the merchant's rules,
// today's figures, links to the assigned jobs, the customers (with the ledger capability)
// and today's earnings, the duty card with its save bar, and the usual vehicle. Its coach
// tour "agenthome" shows once per device and can be replayed from the More page while the
// page is on screen.
class AgentHomePage final : public QWidget
{
    Q_OBJECT

public:
    explicit AgentHomePage(QWidget *parent);
    ~AgentHomePage() override;

    static QString tourId() { return QStringLiteral("agenthome"); }

    DutyCubit &duty() const { return *m_duty; }
    AgentVehicleCubit &vehicle() const { return *m_vehicle; }
    AgentEarningsCubit &earnings() const { return *m_earnings; }
    KitText *greetingText() const { return m_greeting; }
    // Null when the name is blank.
    KitText *nameText() const { return m_name; }
    KitText *rulesText() const { return m_rules; }
    KitText *deliveredTodayText() const { return m_deliveredToday; }
    KitText *cashCollectedText() const { return m_cashCollected; }
    DutyCard *dutyCard() const { return m_dutyCard; }
    // Null without the ledger capability.
    AgentHomeTile *customersTile() const { return m_customers; }
    AgentHomeTile *earningsTile() const { return m_earningsTile; }
    AgentHomeTile *jobsTile() const { return m_jobs; }
    AgentHomeTile *vehicleTile() const { return m_vehicleTile; }

    // Pull to refresh, after a counter sale and after the first frame.
    QCoro::Task<void> load();

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();
    void showEarnings(const AgentEarningsState &state);
    void showVehicle(const AgentVehicleState &state);
    QCoro::Task<void> loadRules();
    QCoro::Task<void> pickVehicle();
    QCoro::Task<void> open(RouteRequest request);
    QCoro::Task<void> openCounterSale();
    void replayTour();
    std::vector<CoachTourStep> tourSteps() const;

    std::unique_ptr<DutyCubit> m_duty;
    std::unique_ptr<AgentVehicleCubit> m_vehicle;
    std::unique_ptr<AgentEarningsCubit> m_earnings;
    QString m_dealerId;
    QString m_userId;
    QString m_rulesValue;
    KitText *m_greeting = nullptr;
    KitText *m_name = nullptr;
    KitText *m_rulesTitle = nullptr;
    KitText *m_rules = nullptr;
    KitText *m_deliveredLabel = nullptr;
    KitText *m_deliveredToday = nullptr;
    KitText *m_cashLabel = nullptr;
    KitText *m_cashCollected = nullptr;
    QBoxLayout *m_stats = nullptr;
    AgentHomeTile *m_jobs = nullptr;
    AgentHomeTile *m_customers = nullptr;
    AgentHomeTile *m_earningsTile = nullptr;
    DutyCard *m_dutyCard = nullptr;
    AgentHomeTile *m_vehicleTile = nullptr;
    Subscription m_dutySubscription;
    Subscription m_vehicleSubscription;
    Subscription m_earningsSubscription;
};

}  // namespace vorna
