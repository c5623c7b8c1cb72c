#pragma once

#include "features/customers/data/models/customer_model.h"

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class VornaIconButton;

// One customer of the All customers tab: a pin mark when pinned, the name (the phone when
// there is none) and the phone, the day of the last order, and the row's actions: start an
// order, pin or unpin, and mark as reseller (a "Reseller" pill once the customer is one). The
// row itself opens nothing.
class CustomerRow final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> onStartOrder{};
        std::function<void()> onTogglePin{};
        std::function<void()> onMarkAsReseller{};
    };

    CustomerRow(CustomerModel customer, Actions actions, QWidget *parent = nullptr);

    const CustomerModel &customer() const { return m_customer; }
    CusButton *startOrderButton() const { return m_startOrder; }
    VornaIconButton *pinButton() const { return m_pin; }
    // Null for a reseller.
    CusButton *resellerButton() const { return m_reseller; }
    // Null unless the customer is a reseller.
    QWidget *resellerPill() const { return m_pill; }
    // Null without a last order.
    QWidget *orderLine() const { return m_orderLine; }

private:
    CustomerModel m_customer;
    CusButton *m_startOrder;
    VornaIconButton *m_pin;
    CusButton *m_reseller = nullptr;
    QWidget *m_pill = nullptr;
    QWidget *m_orderLine = nullptr;
};

}  // namespace vorna
