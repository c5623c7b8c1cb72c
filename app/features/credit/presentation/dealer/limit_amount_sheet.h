#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class CusTextForm;

// Asks for the credit limit that turns pay later on: closes with a whole amount above 0 (a
// qint64); Save does nothing for anything else, Cancel closes without an answer.
class LimitAmountSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit LimitAmountSheet(QWidget *parent = nullptr);

    CusTextForm *field() const { return m_field; }
    CusButton *saveButton() const { return m_save; }
    CusButton *cancelButton() const { return m_cancel; }

private:
    void save();

    CusTextForm *m_field;
    CusButton *m_save;
    CusButton *m_cancel;
};

}  // namespace vorna
