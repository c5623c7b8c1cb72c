#pragma once

#include "ledger_row_paint.h"

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// One movement of points as a row of a card: the label over the time on the left, the
// signed points on the right, a divider below. The history's list paints the same rows.
class LoyaltyLedgerRow final : public KitWidget
{
    Q_OBJECT

public:
    explicit LoyaltyLedgerRow(LoyaltyLedgerItem item, QWidget *parent = nullptr);

    LedgerRowText text() const { return LedgerRowText::of(m_item, this); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    LoyaltyLedgerItem m_item;
};

}  // namespace vorna
