#pragma once

#include "stock_entry_draft.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CusButton;
class ReadStateView;
class StockEntryCubit;
class StockPendingCubit;
class VornaAppBar;
class VornaIconButton;
struct StockMovementModel;

// Where one of the dealer's staff logs stock sent or received, and sees the entries that wait
// for the dealer's approval, which they may still delete.
class MyStockPage final : public QWidget
{
    Q_OBJECT

public:
    // The page owns both holders, made for the dealer the member belongs to.
    MyStockPage(std::unique_ptr<StockPendingCubit> pending,
                std::unique_ptr<StockEntryCubit> entries, QWidget *parent);
    ~MyStockPage() override;

    StockPendingCubit &pending() const { return *m_pending; }
    VornaAppBar *appBar() const { return m_appBar; }
    VornaIconButton *addButton() const { return m_add; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    // The empty state's "Log" button; null unless the list is empty.
    CusButton *logButton() const { return m_log; }
    // The pending rows shown, in order.
    QList<QWidget *> rows() const { return m_rows; }
    bool isOnline() const { return m_online; }

    // The add flow: the entry sheet, then the new entry sent.
    QCoro::Task<void> addEntry();

private:
    void show();
    QWidget *pendingRow(const StockMovementModel &entry);
    void onlineChanged(bool online);
    QCoro::Task<void> send(StockEntryDraft draft);
    QCoro::Task<void> remove(QString id);
    QCoro::Task<void> reload();

    std::unique_ptr<StockPendingCubit> m_pending;
    std::unique_ptr<StockEntryCubit> m_entries;
    VornaAppBar *m_appBar;
    VornaIconButton *m_add;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    CusButton *m_log = nullptr;
    QList<QWidget *> m_rows;
    bool m_online = true;
    Subscription m_subscription;
};

}  // namespace vorna
