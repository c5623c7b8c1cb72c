#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class CusTextForm;

// "Not ours": why the cylinder is not the dealer's, for the platform's staff. Confirm closes
// with the field's trimmed text (a QString, possibly empty); Cancel closes without one.
class ClaimDisputeSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit ClaimDisputeSheet(QWidget *parent = nullptr);

    CusTextForm *field() const { return m_field; }
    CusButton *confirmButton() const { return m_confirm; }
    CusButton *cancelButton() const { return m_cancel; }

private:
    CusTextForm *m_field;
    CusButton *m_confirm;
    CusButton *m_cancel;
};

}  // namespace vorna
