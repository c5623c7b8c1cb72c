#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// A small pill naming an order's payment state: "Paid" in the success colour, "Pay later"
// muted on the neutral chip surface, anything else "Unpaid" in the accent colours.
class PaymentPill final : public KitWidget
{
    Q_OBJECT

public:
    explicit PaymentPill(QString paymentState, QWidget *parent = nullptr);

    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void appearanceChanged() override;

private:
    TextStyle style() const;
    std::pair<QColor, QColor> colors() const;

    QString m_state;
};

}  // namespace vorna
