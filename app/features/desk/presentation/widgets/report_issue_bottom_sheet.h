#pragma once

#include "features/order/api/order_sheet_surface.h"

#include <optional>
#include <vector>

namespace vorna {

class CusButton;
class CusFilterChip;
class CusTextForm;

// What a shortage report says: "cylinder_shortage" or "cash_shortage", the amount in whole
// rupees when one was typed, and the note as typed.
struct ReportIssueAnswer final
{
    QString type = QStringLiteral("cylinder_shortage");
    std::optional<qint64> amount{};
    QString note{};

    bool operator==(const ReportIssueAnswer &) const = default;
};

// "Add to customer's account": which shortage, an optional amount and a note. Money is whole
// rupees: an amount with a fraction, below zero or not a number is refused under the field.
class ReportIssueBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit ReportIssueBottomSheet(QWidget *parent = nullptr);

    // Empty text: no amount; whole rupees (digits in either language, "500.0" too): the
    // amount; anything else: an error.
    struct AmountRead
    {
        bool valid = true;
        std::optional<qint64> amount{};
    };
    static AmountRead readAmount(const QString &text);

    const QString &type() const { return m_type; }
    CusFilterChip *cylinderChip() const { return m_cylinder; }
    CusFilterChip *cashChip() const { return m_cash; }
    CusTextForm *amountField() const { return m_amount; }
    CusTextForm *noteField() const { return m_note; }
    CusButton *submitButton() const { return m_submit; }

private:
    void choose(const QString &type);
    void submit();

    QString m_type = QStringLiteral("cylinder_shortage");
    CusFilterChip *m_cylinder;
    CusFilterChip *m_cash;
    CusTextForm *m_amount;
    CusTextForm *m_note;
    CusButton *m_submit;
};

}  // namespace vorna
