#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class CusTextForm;

// "File an appeal": closes with the field's trimmed text (a QString, possibly empty).
class ClaimAppealSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit ClaimAppealSheet(QWidget *parent = nullptr);

    CusTextForm *field() const { return m_field; }
    CusButton *submitButton() const { return m_submit; }

private:
    CusTextForm *m_field;
    CusButton *m_submit;
};

}  // namespace vorna
