#pragma once

#include "business_home_state.h"

#include "features/business/api/dealer_profile_repository.h"
#include "features/business/data/repository/dealer_product_repository.h"
#include "features/credit/api/credit_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <functional>
#include <optional>

namespace vorna {

// The dealer's home: the profile with its offering, shortage notice and in-house rules, the
// count of items on sale and the totals of the cylinders lent out.
//
// Offering saves (the prices and the accepting-orders switch) run one at a time, each built
// on the profile as it stands when it is sent: a switch pressed during a prices save waits
// and then sends the new prices. A failed one keeps the profile as it is (nothing was shown
// early) and its Retry sends the change that failed again. A notice change shows at once; a
// failed one puts back only the notice. A read that started before a change was shown never
// replaces it.
class BusinessHomeCubit final : public Cubit<BusinessHomeState>
{
public:
    using RefusalCue = std::function<QCoro::Task<void>()>;

    // Without a dealer id nothing is sent and the load fails with the code "noDealer".
    explicit BusinessHomeCubit(QString dealerId, DealerProfileRepository profiles = {},
                               DealerProductRepository products = {},
                               CreditRepository credit = {});

    const QString &dealerId() const { return m_dealerId; }
    // What plays before a failed save is rolled back (VornaHaptics::refuseSequence).
    void setRefusalCue(RefusalCue cue) { m_refusalCue = std::move(cue); }

    // The profile with the lent totals; fresh skips the memory cache (pull to refresh).
    QCoro::Task<void> load(bool fresh = false);
    QCoro::Task<void> loadLent();
    QCoro::Task<void> loadProductCount();
    // The profile again, touching neither the loading flag nor the error; failures are quiet.
    QCoro::Task<void> refreshQuietly();

    // The prices of the sheet's profile, with the accepting flag of the profile when sent.
    QCoro::Task<void> savePrices(DealerProfileModel edited);
    QCoro::Task<void> toggleAcceptingOrders(bool accepting);
    // The offering change that failed, again.
    QCoro::Task<void> retryOffering();

    QCoro::Task<void> saveShortageNotice(ShortageNoticeModel notice);
    // The notice that failed, again.
    QCoro::Task<void> retryShortageNotice();

    // Trims the text; true once saved.
    QCoro::Task<bool> saveInHouseRules(QString text);

private:
    // One offering change waiting to be sent.
    struct OfferingChange
    {
        std::optional<DealerProfileRepository::Offering> prices{};
        std::optional<bool> accepting{};
    };

    QCoro::Task<void> sendOfferings();
    void update(const std::function<void(BusinessHomeState &)> &change);
    // A profile from a write (or shown early): reads that started before it are stale.
    void showProfile(DealerProfileModel profile);
    QCoro::Task<void> refuse();

    QString m_dealerId;
    DealerProfileRepository m_profiles;
    DealerProductRepository m_products;
    CreditRepository m_credit;
    RefusalCue m_refusalCue;
    WriteIntent m_offeringIntent;
    WriteIntent m_noticeIntent;
    WriteIntent m_rulesIntent;
    std::deque<OfferingChange> m_offerings;
    bool m_sendingOfferings = false;
    std::optional<OfferingChange> m_failedOffering;
    std::optional<ShortageNoticeModel> m_failedNotice;
    // Raised by every profile a write shows.
    int m_profileVersion = 0;
};

}  // namespace vorna
