#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class MyCreditCubit;
class ReadStateView;
struct MyCreditLoaded;

// The customer's credit accounts, one row per dealer with the balance; a row opens the
// account. Owns its holder, loads it when shown first, again on retry, on a pull down and
// when the connection comes back.
class MyCreditListPage final : public QWidget
{
    Q_OBJECT

public:
    MyCreditListPage(std::unique_ptr<MyCreditCubit> cubit, QWidget *parent);
    ~MyCreditListPage() override;

    MyCreditCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    // The rows, or the empty view, under the list's column.
    QWidget *list() const { return m_list; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void load();
    QCoro::Task<void> refresh();
    void showLoaded(const MyCreditLoaded &loaded);
    QCoro::Task<void> open(QString accountId);

    std::unique_ptr<MyCreditCubit> m_cubit;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
};

}  // namespace vorna
