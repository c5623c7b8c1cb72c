#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

class AddressBook;

// Shows its child (the entry that opens the business details) unless the current delivery
// address is known to lie outside every service area: an address without coordinates, a
// question still open and a question that failed all show it. A new address asks again;
// only the answer for the address shown now counts.
class BusinessDetailsGate final : public QWidget
{
    Q_OBJECT

public:
    BusinessDetailsGate(QWidget *child, QWidget *parent);

    QWidget *child() const { return m_child; }
    bool showsChild() const { return m_child->isVisibleTo(this); }

private:
    void follow(const QString &locationRaw);
    QCoro::Task<void> ask(QString text, quint64 generation);

    QWidget *m_child;
    QString m_shownRaw;
    quint64 m_generation = 0;
    Subscription m_subscription;
};

}  // namespace vorna
