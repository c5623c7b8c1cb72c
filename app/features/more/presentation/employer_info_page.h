#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

class QVBoxLayout;

namespace vorna {

class ReadStateView;
struct DealerProfileModel;

// The dealer a staff member works for: name, contact, address and in-house rules, and that
// only the dealer can end the employment. Without a dealer link, a card that says so.
class EmployerInfoPage final : public QWidget
{
    Q_OBJECT

public:
    explicit EmployerInfoPage(QWidget *parent);

    ReadStateView *readState() const { return m_state; }

private:
    QCoro::Task<void> load();
    void showProfile(const DealerProfileModel &profile);

    QString m_dealerId;
    ReadStateView *m_state = nullptr;
    QWidget *m_profile = nullptr;
    QVBoxLayout *m_column = nullptr;
};

}  // namespace vorna
