#pragma once

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace vorna {

class CusButton;
class ReadStateView;

// Ends the user's membership of the active dealer and falls back to a customer account,
// after saying what will be lost. The confirm button is the confirmation.
class DeactivateAccountPage final : public QWidget
{
    Q_OBJECT

public:
    explicit DeactivateAccountPage(QWidget *parent);

    CusButton *confirmButton() const { return m_confirm; }
    ReadStateView *readState() const { return m_state; }
    const std::optional<QString> &membershipId() const { return m_membershipId; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> confirm();
    void showButton();

    ReadStateView *m_state = nullptr;
    CusButton *m_confirm = nullptr;
    std::optional<QString> m_membershipId;
    WriteIntent m_intent;
};

}  // namespace vorna
