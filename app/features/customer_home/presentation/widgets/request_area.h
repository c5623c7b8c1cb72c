#pragma once

#include "features/setting/api/address_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace vorna {

class AlertSubscriptions;
class CusButton;
class RequestAreaPlace;
class RequestAreaSection;
class VornaTextButton;

// What the home's no-merchant card offers for a place no dealer serves yet: the coverage
// map, an availability alert for the delivery location with the households waiting near it,
// and the way to partner with the platform.
class RequestArea final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        // The place label of the delivery address as the home last read it; may be empty.
        QString location{};
        // The current delivery address, read at each check and tap.
        std::function<AddressState()> currentAddress{};
        // Opens the delivery-location picker.
        std::function<void()> pickDeliveryLocation{};
        // Leave out the coverage map (the previews and tests have no tile server).
        bool withMap = true;
    };

    // Reads the alerts from the AlertSubscriptions the root provides.
    explicit RequestArea(Args args, QWidget *parent = nullptr);

    // A different location text checks again.
    void setLocation(const QString &location);

    bool isLoading() const { return m_loading; }
    bool isSubscribed() const { return m_subscribed; }
    bool hasLead() const { return m_hasLead; }
    std::optional<qint64> waiting() const { return m_waiting; }
    QString alertBody() const;
    QString partnerBody() const;
    QString locationText() const;
    // Null once subscribed.
    CusButton *notifyButton() const;
    VornaTextButton *changeButton() const { return m_change; }
    QWidget *partnerSection() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> check();
    QCoro::Task<void> loadWaiting();
    QCoro::Task<void> notifyMe();
    QCoro::Task<void> openPartner();
    AddressState address() const;
    std::optional<std::pair<double, double>> point() const;
    AlertSubscriptions &alerts() const;
    void readTexts();

    Args m_args;
    bool m_loading = true;
    bool m_subscribed = false;
    bool m_hasLead = false;
    bool m_subscribing = false;
    std::optional<qint64> m_waiting;
    QWidget *m_loader;
    QWidget *m_sections;
    RequestAreaSection *m_alert;
    RequestAreaSection *m_partner;
    RequestAreaPlace *m_location;
    VornaTextButton *m_change;
    CusButton *m_notify;
};

}  // namespace vorna
