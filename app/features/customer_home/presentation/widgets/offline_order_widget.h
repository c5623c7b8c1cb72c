#pragma once

#include "features/setting/api/address_state.h"

#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace vorna {

class CusButton;
class KitText;

// The home order card's way to order by text message: one tap opens the messaging
// application with a prepared message to the dealer's phone. Where no application takes
// "sms:" links the message goes to the clipboard, beside the snack with the number to call.
class OfflineOrderWidget final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        // The covering dealer's contact phone; may be empty.
        QString phone{};
        QString locationLabel{};
        // Latitude, a comma and longitude.
        QString coordinateText{};
        // The current delivery address, read at the tap.
        std::function<AddressState()> currentAddress{};
    };

    explicit OfflineOrderWidget(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    CusButton *sendButton() const { return m_send; }
    // The message a tap sends now.
    QString message() const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    QCoro::Task<void> sendSms();

    Args m_args;
    KitText *m_title;
    KitText *m_info;
    CusButton *m_send;
};

}  // namespace vorna
