#pragma once

#include "features/cash/api/agent_cash_position_model.h"

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;

namespace vorna {

class CusButton;

// The staff members who still hold cash, one chip each ("name: Rs amount") in a row that
// scrolls sideways; a tap on a chip starts the hand-over. Empty and hidden without any.
class UnpaidByStaffBar final : public QWidget
{
    Q_OBJECT

public:
    explicit UnpaidByStaffBar(std::function<void(const AgentCashPositionModel &)> onSettle,
                              QWidget *parent = nullptr);

    void show(std::vector<AgentCashPositionModel> outstanding);
    const std::vector<CusButton *> &chips() const { return m_chips; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void fitHeight();

    std::function<void(const AgentCashPositionModel &)> m_onSettle;
    std::vector<AgentCashPositionModel> m_items;
    std::vector<CusButton *> m_chips;
    QWidget *m_row;
    QHBoxLayout *m_layout;
};

}  // namespace vorna
