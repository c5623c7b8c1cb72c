#pragma once

#include "features/business/data/models/vorna_invoice_model.h"

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class InvoiceStateChip;
class KitText;

// One invoice on the invoices page: the period, the number and, while it can be paid and
// has a due date, "Due …" on the left; the amount (what is left to pay while payable, else
// the amount due), the state chip and a chevron on the right. The whole card is one button.
class InvoiceCard final : public KitPressable
{
    Q_OBJECT

public:
    InvoiceCard(VornaInvoiceModel invoice, std::function<void()> onTap, QWidget *parent = nullptr);

    const VornaInvoiceModel &invoice() const { return m_invoice; }
    KitText *periodText() const { return m_period; }
    KitText *amountText() const { return m_amount; }
    KitText *dueText() const { return m_due; }
    InvoiceStateChip *chip() const { return m_chip; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    VornaInvoiceModel m_invoice;
    KitText *m_period;
    KitText *m_number;
    KitText *m_due;
    KitText *m_amount;
    InvoiceStateChip *m_chip;
};

}  // namespace vorna
