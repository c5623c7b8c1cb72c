#pragma once

#include "features/order/api/order_sheet_surface.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

class VornaInkWell;

// Asks which cylinder an exchange wants: closes with "Full" or "Half", or nothing when
// dismissed. An option the dealer does not sell is not shown.
class CylinderHalfFullBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    CylinderHalfFullBottomSheet(bool offerFull, bool offerHalf, QWidget *parent = nullptr);

    // Opens the sheet over context's window, 35 % of it high.
    static QCoro::Task<std::optional<QString>> show(QWidget *context, bool offerFull,
                                                    bool offerHalf);

    VornaInkWell *fullOption() const { return m_full; }
    VornaInkWell *halfOption() const { return m_half; }

private:
    VornaInkWell *m_full = nullptr;
    VornaInkWell *m_half = nullptr;
};

}  // namespace vorna
