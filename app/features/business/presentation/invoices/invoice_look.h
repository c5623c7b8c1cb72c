#pragma once

#include "core/widget/kit/wrapped_label_widget.h"
#include "l10n/text_key.h"

#include "features/business/data/models/vorna_invoice_model.h"

#include <QColor>
#include <QString>

namespace vorna {

// A billing period "2025-03" (or "2025-3") as the month of that year in the interface's
// language ("Mar 2025"); a text that is not a year and a month is shown as it is.
QString invoicePeriodLabel(const QWidget *context, const QString &billingPeriod);

// How an invoice's state shows: the chip's ground, its text colour (readable on that ground)
// and its label.
struct InvoiceStateLook final
{
    QColor background;
    QColor text;
    QString label;
};
InvoiceStateLook invoiceStateStyle(const QWidget *context, const VornaInvoiceModel &invoice);
// The state's label by its key, in the same order of conditions.
TextKey invoiceStateLabel(const VornaInvoiceModel &invoice);

// The state chip: a capsule with the state's label, sized to it at the text scale in force;
// narrower, the label wraps between words.
class InvoiceStateChip final : public WrappedLabelWidget
{
    Q_OBJECT

public:
    explicit InvoiceStateChip(QWidget *parent = nullptr);

    void setInvoice(const VornaInvoiceModel &invoice);
    const QString &label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;
    WrappedLabelBox labelBox() const override;

private:
    VornaInvoiceModel m_invoice;
    QString m_label;
};

}  // namespace vorna
