#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vorna {

class KitText;
class PinField;

// Asks for a new four-digit PIN twice: "Set a PIN", then "Confirm PIN". Two entries that
// differ start over with "PINs don't match. Try again."; two that agree close the sheet
// with the PIN.
class SetPinSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit SetPinSheet(std::function<void(const QString &pin)> onConfirmed,
                         QWidget *parent = nullptr);

    // The PIN, or none when the sheet is dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget *context);

    PinField *field() const { return m_field; }
    KitText *titleText() const { return m_title; }
    KitText *errorText() const { return m_error; }
    bool confirming() const { return m_first.has_value(); }

private:
    void entered(const QString &pin);
    void showTexts();

    std::function<void(const QString &)> m_onConfirmed;
    PinField *m_field;
    KitText *m_title;
    KitText *m_error;
    std::optional<QString> m_first;
    bool m_mismatch = false;
};

}  // namespace vorna
