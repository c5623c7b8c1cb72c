#pragma once

#include "features/order/api/order_state.h"
#include "features/setting/api/address_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class AddressBook;
class ConnectivityWrapper;
class HomeCard;
class HomeChecklistCard;
class HomeChecklistCubit;
class HomeCreditCard;
class HomeInlineBanner;
class HomeOrder;
class KitText;
class MyCreditCubit;
class OrderCubit;
class RequestArea;
class VornaRefreshIndicator;
class VornaStateCard;
class WindowLifecycle;
struct CoachTourStep;
struct DealerSummary;
struct ShortageNoticeInfo;

// The customer's home tab ("/CustomerOrderPage"): greeting, delivery address, owed credit,
// the notification reminder and the coverage section for the address (loading, error, no
// dealer with the area request, the dealer out of stock, or the order card with its stock
// banners and the getting-started checklist above it).
//
// The home refresh reads the notification permission and the current address and asks the
// coverage holder about it. It runs at the start, when the window is shown again, when the
// connection returns, on a new usable address, when the shell's home tab is selected, after
// the address and permission screens the page opens, and on pull to refresh.
class CustomerOrderPage final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        // Leave the coverage map out of the area request (previews and tests have no tiles).
        bool areaMap = true;
    };

    CustomerOrderPage(Options options, QWidget *parent);
    explicit CustomerOrderPage(QWidget *parent)
        : CustomerOrderPage(Options{}, parent)
    {}
    ~CustomerOrderPage() override;

    static QString tourId() { return QStringLiteral("home"); }

    QCoro::Task<void> checkPermissionStatus();
    // Pull to refresh: the saved addresses read afresh, their default made current, then
    // the home refresh and the checklist.
    QCoro::Task<void> refresh();

    bool locationOff() const { return m_locationOff; }
    bool notificationsOff() const { return m_notificationsOff; }
    bool isOnline() const { return m_online; }
    const QString &location() const { return m_location; }
    QString coordinateText() const;

    HomeChecklistCubit &checklist() const { return *m_checklist; }
    MyCreditCubit &credit() const { return *m_credit; }
    KitText *greetingText() const { return m_greeting; }
    KitText *nameText() const { return m_name; }
    HomeCard *addressCard() const { return m_addressCard; }
    KitText *addressText() const { return m_addressText; }
    HomeCreditCard *creditCard() const { return m_creditCard; }
    HomeInlineBanner *offlineBanner() const { return m_offlineBanner; }
    HomeInlineBanner *notificationBanner() const { return m_notificationBanner; }
    HomeInlineBanner *lowStockBanner() const { return m_lowStock; }
    HomeInlineBanner *shortageBanner() const { return m_shortage; }
    VornaStateCard *deniedCard() const { return m_denied; }
    // Each of these is null until first shown, and hidden while another state shows.
    HomeChecklistCard *checklistCard() const { return m_checklistCard; }
    QWidget *loadingCard() const { return m_loading; }
    VornaStateCard *errorCard() const { return m_error; }
    HomeCard *noMerchantCard() const { return m_noMerchant; }
    RequestArea *requestArea() const { return m_requestArea; }
    HomeCard *outOfStockCard() const { return m_outOfStock; }
    HomeOrder *orderCard() const { return m_order; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    VornaRefreshIndicator *refreshIndicator() const { return m_refresh; }

    // The banner text of a shortage notice.
    static QString shortageReasonText(const QWidget *context, const ShortageNoticeInfo &notice);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildAddressCard();
    void readTexts();
    void readIdentity();
    void showCoverage();
    void showChecklist(const DealerSummary *dealer);
    void showStockBanners(const DealerSummary *dealer);
    void showOrderCard(const CoverageModel &coverage);
    void showNoMerchant();
    void showOutOfStock(const DealerSummary &dealer);
    VornaStateCard *makeLocationOffCard();
    void showError(const QString &message);
    void dropErrorCard();
    void onlineChanged(bool online);
    void onAddress(const AddressState &address);
    void startRefresh();
    void openMerchantDetails(const std::optional<DealerSummary> &dealer);
    QCoro::Task<void> pushMerchant(DealerSummary dealer);
    QCoro::Task<void> openNotifications();
    QCoro::Task<void> openAddressEditor();
    QCoro::Task<void> bannerTapped();
    QCoro::Task<bool> requestNotificationPermission();
    QCoro::Task<void> reloadSavedAddresses();
    QCoro::Task<void> pickDeliveryLocation();
    void getUnreadNotiCount();
    std::vector<CoachTourStep> tourSteps() const;
    void maybeStartTour();
    void replayTour();

    Options m_options;
    OrderCubit &m_orders;
    AddressBook &m_book;
    std::unique_ptr<HomeChecklistCubit> m_checklist;
    std::unique_ptr<MyCreditCubit> m_credit;
    WindowLifecycle *m_lifecycle;

    bool m_locationOff = false;
    bool m_notificationsOff = false;
    bool m_online = true;
    bool m_tourStarted = false;
    QString m_location;
    QString m_lat;
    QString m_lng;

    ConnectivityWrapper *m_connectivity = nullptr;
    VornaRefreshIndicator *m_refresh = nullptr;
    KitText *m_greeting = nullptr;
    KitText *m_name = nullptr;
    HomeInlineBanner *m_offlineBanner = nullptr;
    HomeCard *m_addressCard = nullptr;
    KitText *m_addressCaption = nullptr;
    KitText *m_addressText = nullptr;
    HomeCreditCard *m_creditCard = nullptr;
    HomeInlineBanner *m_notificationBanner = nullptr;
    VornaStateCard *m_denied = nullptr;
    QWidget *m_coverage = nullptr;
    QVBoxLayout *m_coverageColumn = nullptr;
    HomeInlineBanner *m_lowStock = nullptr;
    HomeInlineBanner *m_shortage = nullptr;
    HomeChecklistCard *m_checklistCard = nullptr;
    QWidget *m_loading = nullptr;
    VornaStateCard *m_error = nullptr;
    QString m_errorMessage;
    HomeCard *m_noMerchant = nullptr;
    KitText *m_noMerchantTitle = nullptr;
    KitText *m_noMerchantBody = nullptr;
    RequestArea *m_requestArea = nullptr;
    HomeCard *m_outOfStock = nullptr;
    KitText *m_outOfStockName = nullptr;
    KitText *m_outOfStockReason = nullptr;
    HomeOrder *m_order = nullptr;

    Subscription m_orderSubscription;
    Subscription m_checklistSubscription;
    Subscription m_addressSubscription;
};

}  // namespace vorna
