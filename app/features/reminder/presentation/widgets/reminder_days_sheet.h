#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;

// "Remind me every": a number field prefilled with the current days beside the word "days";
// OK closes with the typed days read as a whole number from 0 to 365 (30 when it is none).
class ReminderDaysSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit ReminderDaysSheet(int days, QWidget *parent = nullptr);

    // The days chosen, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<int>> ask(QWidget *context, int days);

    CusTextForm *field() const { return m_field; }
    CusButton *cancelButton() const { return m_cancel; }
    CusButton *okButton() const { return m_ok; }

protected:
    void readTextKeys();
    void showEvent(QShowEvent *event) override;

private:
    CusTextForm *m_field;
    CusButton *m_cancel;
    CusButton *m_ok;
};

}  // namespace vorna
