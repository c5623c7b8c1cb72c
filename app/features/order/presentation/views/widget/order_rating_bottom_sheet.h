#pragma once

#include "features/order/api/order_sheet_surface.h"

#include <QString>

#include <array>

namespace vorna {

class CusButton;
class CusTextForm;
class VornaIconButton;

// What the rating sheet closes with: 1 to 5 stars and the comment as typed.
struct OrderRatingResult final
{
    int stars = 5;
    QString comment{};

    bool operator==(const OrderRatingResult &) const = default;
};

// Collects a rating of an order: five stars (five at start) and an optional comment.
// Confirm closes its sheet with an OrderRatingResult; any other way of closing gives none.
class OrderRatingBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit OrderRatingBottomSheet(QWidget *parent = nullptr);

    int stars() const { return m_stars; }
    VornaIconButton *star(int n) const { return m_starButtons[std::size_t(n - 1)]; }
    CusTextForm *comment() const { return m_comment; }
    CusButton *confirmButton() const { return m_confirm; }

private:
    void choose(int stars);

    int m_stars = 5;
    std::array<VornaIconButton *, 5> m_starButtons{};
    CusTextForm *m_comment;
    CusButton *m_confirm;
};

}  // namespace vorna
