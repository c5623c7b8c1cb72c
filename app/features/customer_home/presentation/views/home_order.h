#pragma once

#include "features/order/api/coverage_model.h"
#include "features/setting/api/address_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vorna {

struct RouteRequest;

class KitText;
class OfflineOrderWidget;
class OrderActionTile;
class PendingEasyOrder;
class PriceDashbordWidget;

// The home's order card while a dealer covers the delivery address: the price board, the
// four order tiles into the composer, the easy order and the shop, and the SMS order card.
// The tiles check that the device is online and that the address is usable first.
class HomeOrder final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        bool online = true;
        CoverageModel coverage{};
        // The address label and "latitude,longitude" as the home last read them.
        QString locationLabel{};
        QString coordinateText{};
        // Opens the covering dealer's page.
        std::function<void()> onDealer{};
        // The current delivery address, read when the SMS card is tapped.
        std::function<AddressState()> currentAddress{};
    };

    explicit HomeOrder(Args args, QWidget *parent = nullptr);

    // The home rebuilds the card with every coverage state, connection change and address.
    void setArgs(Args args);

    // The label is not blank and the coordinate text is two numbers.
    bool hasAddress() const;
    // The composer's query "?exchange=…" or the easy order's "?location=…", with the label and
    // the coordinate text as percent-encoded query values.
    QString composerQuery(bool exchange) const;
    QString easyOrderQuery() const;

    PriceDashbordWidget *priceBoard() const { return m_board; }
    OrderActionTile *exchangeTile() const { return m_exchange; }
    OrderActionTile *newCylinderTile() const { return m_newCylinder; }
    OrderActionTile *easyTile() const { return m_easy; }
    OrderActionTile *shopTile() const { return m_shop; }
    // Shown only offline.
    KitText *easyOfflineText() const { return m_easyOffline; }
    OfflineOrderWidget *offlineOrder() const { return m_sms; }
    // The advertisement carousel for the covering dealer; null when the app provides none.
    QWidget *adCarousel() const { return m_ads; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void readTexts();
    void applyArgs();
    void placeAds();
    void orderTile(bool exchange);
    void openEasyOrder();
    void requireAddressThen(std::function<void()> action);
    QCoro::Task<void> open(RouteRequest request);

    Args m_args;
    PendingEasyOrder *m_pending;
    QWidget *m_topSpace;
    QWidget *m_middleSpace;
    PriceDashbordWidget *m_board;
    OrderActionTile *m_exchange;
    OrderActionTile *m_newCylinder;
    OrderActionTile *m_easy;
    KitText *m_easyOffline;
    OrderActionTile *m_shop;
    QVBoxLayout *m_adSlot;
    QWidget *m_ads = nullptr;
    QString m_adsDealer;
    OfflineOrderWidget *m_sms;
};

}  // namespace vorna
