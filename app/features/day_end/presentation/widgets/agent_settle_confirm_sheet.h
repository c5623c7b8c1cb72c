#pragma once

#include "features/day_end/data/models/day_end_agent_row_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class KitText;

// Asks the dealer to confirm an agent's hand-over: how many orders, with whom, for how much.
// Confirm closes the sheet with true; any other way out answers nothing.
class AgentSettleConfirmSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit AgentSettleConfirmSheet(DayEndAgentRowModel row, QWidget *parent = nullptr);

    KitText *summaryText() const { return m_summary; }
    CusButton *confirmButton() const { return m_confirm; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void readTexts();

    DayEndAgentRowModel m_row;
    KitText *m_title;
    KitText *m_summary;
    CusButton *m_confirm;
};

}  // namespace vorna
