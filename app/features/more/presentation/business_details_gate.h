#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

namespace vorna {

// Shows its child unless the current delivery address has valid coordinates that no
// service area covers (then nothing, not even its height).
class BusinessDetailsGate final : public QWidget
{
    Q_OBJECT

public:
    BusinessDetailsGate(QWidget *child, QWidget *parent = nullptr);

private:
    QCoro::Task<void> check();
};

}  // namespace vorna
