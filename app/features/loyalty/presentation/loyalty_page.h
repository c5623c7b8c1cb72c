#pragma once

#include "features/loyalty/presentation/cubit/loyalty_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class AppBarButton;
class LoyaltyCubit;
class PointsCard;
class ReferralCard;
class LeaderboardCard;
class ReadStateView;
class VornaTextButton;

// The customer's loyalty: the points card, the referral card (customers only), the first
// page of the ledger with the way to the whole history, and the leaderboard of the dealer
// that serves the default saved address. The app bar opens the walk-in code.
class LoyaltyPage final : public QWidget
{
    Q_OBJECT

public:
    // focusReferral or a code: the referral card is scrolled into view once loaded.
    LoyaltyPage(bool focusReferral, std::optional<QString> initialReferralCode,
                QWidget *parent = nullptr);
    ~LoyaltyPage() override;

    // Finds the dealer of the default saved address and starts the load; fresh: every read
    // past the memory cache. Completes once the load has started.
    QCoro::Task<void> reload(bool fresh = false);

    LoyaltyCubit &cubit() const { return *m_cubit; }
    AppBarButton *walkInButton() const { return m_walkIn; }
    // What the loaded page shows; null in the other states.
    PointsCard *pointsCard() const { return m_points; }
    ReferralCard *referralCard() const { return m_referral; }
    LeaderboardCard *leaderboardCard() const { return m_leaderboard; }
    VornaTextButton *viewAllButton() const { return m_viewAll; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The error state's card with Retry; null in the other states.
    ReadStateView *errorView() const { return m_error; }
    bool focusScrollDone() const { return m_focusDone; }

private:
    QCoro::Task<std::optional<QString>> dealerOfDefaultAddress(bool fresh) const;
    void show(const LoyaltyState &state);
    void showBody(QWidget *body);
    QWidget *buildLoaded(const LoyaltyLoaded &loaded);
    void scrollToReferral();
    bool isCustomer() const;

    bool m_focusReferral;
    std::optional<QString> m_initialCode;
    std::unique_ptr<LoyaltyCubit> m_cubit;
    Subscription m_subscription;
    QVBoxLayout *m_bodySlot = nullptr;
    QPointer<QWidget> m_body;
    AppBarButton *m_walkIn = nullptr;
    PointsCard *m_points = nullptr;
    ReferralCard *m_referral = nullptr;
    LeaderboardCard *m_leaderboard = nullptr;
    VornaTextButton *m_viewAll = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReadStateView *m_error = nullptr;
    bool m_focusDone = false;
};

}  // namespace vorna
