#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class KitText;

// Tells the agent what they owe the business and that the merchant records the hand-over;
// it has no buttons and posts nothing.
class SettleWithStaffSheet final : public KitWidget
{
    Q_OBJECT

public:
    explicit SettleWithStaffSheet(qint64 unsettled, QWidget *parent = nullptr);

    KitText *amountText() const { return m_amount; }
    // Null when nothing is owed.
    KitText *explanationText() const { return m_explanation; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void readTexts();

    qint64 m_unsettled;
    KitText *m_title;
    KitText *m_caption;
    KitText *m_amount;
    KitText *m_explanation = nullptr;
};

}  // namespace vorna
