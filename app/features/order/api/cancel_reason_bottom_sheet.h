#pragma once

#include "order_sheet_surface.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorna {

class CusButton;
class CusFilterChip;
class CusTextForm;

// What the cancel-reason sheet closes with: the chosen code and the note as typed.
struct CancelReasonResult final
{
    QString reasonCode{};
    QString note{};

    bool operator==(const CancelReasonResult &) const = default;
};

// The label of a cancel reason code; any code without one (also "other") is "Other".
QString cancelReasonLabel(const QWidget *context, const QString &code);

// Collects why an order is cancelled: one reason of the customer's or the dealer's list
// (the first chosen at start) and an optional note. Confirm closes its sheet with a
// CancelReasonResult.
class CancelReasonBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit CancelReasonBottomSheet(bool forCustomer, QWidget *parent = nullptr);

    // The codes offered, in order.
    static QStringList reasonCodes(bool forCustomer);

    const QString &selected() const { return m_selected; }
    const std::vector<CusFilterChip *> &chips() const { return m_chips; }
    CusTextForm *note() const { return m_note; }
    CusButton *confirmButton() const { return m_confirm; }

private:
    void select(const QString &code);

    QStringList m_codes;
    QString m_selected;
    std::vector<CusFilterChip *> m_chips;
    CusTextForm *m_note;
    CusButton *m_confirm;
};

}  // namespace vorna
