#pragma once

#include "features/order/api/order_v2_model.h"

#include <QCoro/QCoroTask>

#include "counter_done_sheet.h"

#include <optional>

namespace vorna {

class CusButton;

// What a saved sale shows: "Sale saved", the total, the order number, "On khata" or the
// change, the agent's cash note, and the receipt to share (the clipboard on the desktop) or
// print; "Next sale" closes it, as does a tap outside.
class CounterReceiptSheet final : public CounterDoneSheet
{
    Q_OBJECT

public:
    struct Args
    {
        OrderV2Model order{};
        bool onKhata = false;
        std::optional<qint64> cashReceived{};  // a cash sale's received cash, when typed
        qint64 total = 0;
        bool agentNote = false;
    };

    explicit CounterReceiptSheet(Args args, QWidget *parent = nullptr);

    // The cash received less the total, when cash was typed.
    std::optional<qint64> change() const;
    // The receipt as plain text.
    QString receiptText() const;
    // The print job's title: the order number, or "Vorna receipt".
    QString printTitle() const;
    CusButton *shareButton() const { return m_share; }
    CusButton *printButton() const { return m_print; }
    CusButton *nextButton() const { return m_next; }

private:
    QCoro::Task<void> print();
    QCoro::Task<void> share();

    Args m_args;
    CusButton *m_share;
    CusButton *m_print;
    CusButton *m_next;
};

}  // namespace vorna
