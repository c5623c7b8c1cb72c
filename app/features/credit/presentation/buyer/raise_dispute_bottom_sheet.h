#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class CusTextForm;

// Asks the customer what went wrong; closes with the trimmed text (a QString), and does
// nothing while the text is blank.
class RaiseDisputeBottomSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit RaiseDisputeBottomSheet(QWidget *parent = nullptr);

    CusTextForm *field() const { return m_field; }
    CusButton *submitButton() const { return m_submit; }

private:
    void submit();

    CusTextForm *m_field;
    CusButton *m_submit;
};

}  // namespace vorna
