#pragma once

#include "features/admin/data/model/admin_tier_rule_row.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;

// A tier's card: name and state, minimum points and earn rate, the reward, and the button
// that publishes it or takes it back to draft, disabled while its write runs.
class AdminTierCard final : public QWidget
{
    Q_OBJECT

public:
    AdminTierCard(const AdminTierRuleRow &row, bool writing, std::function<void()> onToggle,
                  QWidget *parent = nullptr);

    CusButton *toggleButton() const { return m_toggle; }
    void setWriting(bool writing);

private:
    CusButton *m_toggle;
};

}  // namespace vorna
