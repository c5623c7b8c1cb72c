#pragma once

#include "features/order/api/order_sheet_surface.h"

#include "features/order/api/order_line_model.h"

#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;

// Fixes the quantity of an order's line before delivery. Save closes the sheet with the
// field's whole number when it is above 0 (digits in either language, no upper limit, the
// same quantity accepted) and does nothing for anything else.
class CorrectOrderBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit CorrectOrderBottomSheet(const OrderLineModel &line, QWidget *parent = nullptr);

    // A whole number above 0, or none.
    static std::optional<qint64> parseQuantity(const QString &text);

    CusTextForm *quantityField() const { return m_quantity; }
    CusButton *saveButton() const { return m_save; }

private:
    CusTextForm *m_quantity;
    CusButton *m_save;
};

// The line a correction sends: kind, prices, brand and returned brand of line with qty, and
// no brand name.
OrderLineModel correctedLine(const OrderLineModel &line, qint64 qty);

}  // namespace vorna
