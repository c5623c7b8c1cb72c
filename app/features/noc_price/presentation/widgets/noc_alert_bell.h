#pragma once

#include "core/bloc/subscription.h"
#include "core/widget/kit/kit_pressable.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

class AlertSubscriptions;
struct SubscriptionModel;

// The price-alert bell of one fuel at one depot, over the user's alert holder: filled and
// ringing while a live alert matches, an outline otherwise. It keeps the look of the list
// last loaded and takes no tap while the holder reads or writes; a failed write keeps the
// look and shows the failure's message.
class NocAlertBell final : public KitPressable
{
    Q_OBJECT

public:
    NocAlertBell(QString fuel, qint64 locationId, AlertSubscriptions &alerts,
                 QWidget *parent = nullptr);

    // The alert the bell stands for, from the list last loaded.
    std::optional<SubscriptionModel> existing() const;
    bool isOn() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    void toggle();
    QCoro::Task<void> write(std::optional<QString> existingId);
    void sync();

    QString m_fuel;
    qint64 m_locationId;
    AlertSubscriptions &m_alerts;
    Subscription m_subscription;
};

}  // namespace vorna
