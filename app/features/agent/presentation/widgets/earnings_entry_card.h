#pragma once

#include "features/agent/data/models/agent_earnings_model.h"

#include <QWidget>

namespace vorna {

class KitText;
class PaymentPill;

// One delivered order: its number and payment pill, then its completion day ("dd MMM",
// Nepal time) and its grand total.
class EarningsEntryCard final : public QWidget
{
    Q_OBJECT

public:
    EarningsEntryCard(AgentEarningEntry entry, QWidget *parent = nullptr);

    KitText *numberText() const { return m_number; }
    KitText *dateText() const { return m_date; }
    KitText *amountText() const { return m_amount; }
    PaymentPill *pill() const { return m_pill; }

    void readTexts();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    AgentEarningEntry m_entry;
    KitText *m_number;
    KitText *m_date;
    KitText *m_amount;
    PaymentPill *m_pill;
};

}  // namespace vorna
