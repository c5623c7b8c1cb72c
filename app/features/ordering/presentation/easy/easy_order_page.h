#pragma once

#include "features/loyalty/api/loyalty_summary_model.h"
#include "features/order/api/coverage_model.h"
#include "features/ordering/presentation/compose/order_for_someone_else_result.h"
#include "features/ordering/presentation/cubit/easy_order_state.h"
#include "features/setting/api/address_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

class QStackedLayout;

namespace vorna {

class ActiveRole;
class AddressBook;
class BrandCubit;
class ConnectivityWrapper;
class CusAdaptiveSwitch;
class CusButton;
class EasyOrderCubit;
class EasyOrderQuoteView;
class KitText;
class ReadStateView;
class VornaAppBar;
class VornaStateCard;
class VornaTextButton;

// One-tap refill for the delivery point of the route: the dealer, the brand last bought
// from it and the quoted total, loyalty redemption and ordering for someone else; Confirm
// places the order in cash and replaces the page by the order-placed page.
//
// A recipient's saved address becomes the delivery only once its coverage names a dealer
// and a quote for it has arrived; until then, and when either fails, the old delivery and
// its quote stay, with a snack saying why. Confirm sends only a total quoted for the
// delivery point, dealer and redemption shown; a stale one asks for a fresh quote instead.
class EasyOrderPage final : public QWidget
{
    Q_OBJECT

public:
    EasyOrderPage(CoverageModel coverage, QString location, QString locationRaw, QWidget *parent);
    ~EasyOrderPage() override;

    enum class View { setLocation, skeleton, quote };
    View view() const;

    const CoverageModel &coverage() const { return m_delivery.coverage; }
    const QString &deliveryLocation() const { return m_delivery.location; }
    const QString &deliveryLocationRaw() const { return m_delivery.locationRaw; }
    const std::optional<OrderForSomeoneElseResult> &recipient() const { return m_recipient; }
    const std::optional<EasyOrderReady> &lastReady() const { return m_lastReady; }
    bool isBusy() const { return m_busy; }
    bool redeemLoyaltyPoints() const { return m_redeem; }

    VornaStateCard *setLocationCard() const { return m_setLocationCard; }
    ReadStateView *skeletonView() const { return m_skeleton; }
    // The quote view's texts, top to bottom, as shown.
    QStringList quoteTexts() const;
    bool showsUpdatingPrice() const;
    QWidget *redeemCard() const;
    CusAdaptiveSwitch *redeemSwitch() const;
    KitText *deliveryRow() const;
    VornaTextButton *someoneElseButton() const;
    CusButton *confirmButton() const { return m_confirm; }

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Point
    {
        double lat = 0;
        double lng = 0;
        bool operator==(const Point &) const = default;
    };
    // The delivery a quote is asked for: the shown one, or a recipient's address waiting
    // for its quote before it is shown.
    struct Delivery
    {
        CoverageModel coverage;
        QString location;
        QString locationRaw;
        std::optional<AddressState> address;
    };
    // What the shown quote was asked for.
    struct QuotedFor
    {
        QString dealerId;
        Point point;
        bool redeem = false;
        bool operator==(const QuotedFor &) const = default;
    };

    static std::optional<Point> pointOf(const QString &locationRaw);
    const Delivery &target() const { return m_pending ? *m_pending : m_delivery; }
    bool canRedeemNow() const;

    void readTexts();
    void onState(const EasyOrderState &state);
    void refresh();
    void prepare();
    void toggleRedeem(bool value);
    void confirm();
    void dropPending(const QString &why);

    QCoro::Task<void> start();
    QCoro::Task<void> loadLoyaltySummary();
    QCoro::Task<void> openOrderForSomeoneElse();
    QCoro::Task<void> readRecipientCoverage(Delivery pending);

    EasyOrderCubit &m_cubit;
    BrandCubit &m_brands;
    AddressBook &m_addressBook;
    const ActiveRole &m_role;

    Delivery m_delivery;
    std::optional<Delivery> m_pending;
    std::optional<OrderForSomeoneElseResult> m_recipient;
    bool m_busy = false;
    // The order's answer was lost and it is being read back.
    bool m_checking = false;
    bool m_started = false;
    std::optional<EasyOrderReady> m_lastReady;
    std::optional<QuotedFor> m_lastQuotedFor;
    std::optional<QuotedFor> m_requested;
    std::optional<LoyaltySummaryModel> m_loyalty;
    bool m_redeem = false;

    VornaAppBar *m_appBar = nullptr;
    ConnectivityWrapper *m_connectivity = nullptr;
    QStackedLayout *m_stack = nullptr;
    VornaStateCard *m_setLocationCard = nullptr;
    ReadStateView *m_skeleton = nullptr;
    EasyOrderQuoteView *m_quoteView = nullptr;
    QWidget *m_bottomBar = nullptr;
    CusButton *m_confirm = nullptr;
    Subscription m_subscription;
    Subscription m_brandSubscription;
};

}  // namespace vorna
