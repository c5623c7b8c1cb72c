#pragma once

#include "features/order/api/order_sheet_surface.h"

namespace vorna {

class CusButton;

// Asks the dealer to confirm taking a staff member's cash; Confirm closes it with true.
class SettleBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    SettleBottomSheet(const QString &name, qint64 trips, qint64 amount, QWidget *parent = nullptr);

    CusButton *confirmButton() const { return m_confirm; }

private:
    CusButton *m_confirm;
};

}  // namespace vorna
