#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class ClaimTickRow;
class CusButton;

// Who will see a claim document, asked before every capture. "Add file" stays disabled until
// the customer ticks that they agree; it closes the sheet with true (a bool).
class ClaimConsentSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit ClaimConsentSheet(QString documentLabel, QWidget *parent = nullptr);

    bool agreed() const { return m_agreed; }
    ClaimTickRow *agreeRow() const { return m_agree; }
    CusButton *addButton() const { return m_add; }

private:
    void setAgreed(bool agreed);

    bool m_agreed = false;
    ClaimTickRow *m_agree;
    CusButton *m_add;
};

}  // namespace vorna
