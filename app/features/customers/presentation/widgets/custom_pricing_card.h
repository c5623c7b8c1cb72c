#pragma once

#include "features/customers/data/models/customer_model.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

class VornaInkWell;
class VornaTextButton;

// The dealer's customers with prices of their own: a heading with "+ Add", what the prices
// mean, and a line per customer (the name over the phone, the own gas rate when there is one,
// an edit mark) that opens the customer's prices.
class CustomPricingCard final : public QWidget
{
    Q_OBJECT

public:
    CustomPricingCard(std::vector<CustomerModel> customers,
                      std::function<void(const CustomerModel &)> onEdit,
                      std::function<void()> onAdd, QWidget *parent = nullptr);

    VornaTextButton *addButton() const { return m_add; }
    const std::vector<VornaInkWell *> &lines() const { return m_lines; }

private:
    VornaTextButton *m_add;
    std::vector<VornaInkWell *> m_lines;
};

}  // namespace vorna
