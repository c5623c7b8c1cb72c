#pragma once

#include "features/order/api/order_v2_model.h"

#include <QCoro/QCoroTask>

#include "core/widget/sheets/vorna_sheet_body.h"

#include <optional>

namespace vorna {

class CusButton;
class KitText;

// What a saved sale shows: "Sale saved", the order number, the total, "On khata" or the
// change, the agent's cash note, and the receipt to share (the clipboard on the desktop) or
// print; "Next sale" closes it, as does a tap outside.
class CounterReceiptSheet final : public VornaSheetBody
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
    QStringList lines() const;
    CusButton *shareButton() const { return m_share; }
    CusButton *printButton() const { return m_print; }
    CusButton *nextButton() const { return m_next; }

private:
    QCoro::Task<void> print();
    QCoro::Task<void> share();

    Args m_args;
    QList<KitText *> m_texts;
    CusButton *m_share;
    CusButton *m_print;
    CusButton *m_next;
};

}  // namespace vorna
