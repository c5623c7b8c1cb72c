#pragma once

#include "features/admin_monitor/presentation/cubit/audit_log_cubit.h"

#include "core/bloc/subscription.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vorna {

class AuditLogRowDelegate;
class KeyedEmptyData;
class PagedListView;
class ReadStateView;
template <typename Row> class RowListModel;

// "View recent actions": the platform's audit log in the server's order, 20 entries at a
// time as the list nears its end, and on while the entries do not fill the page.
class AuditLogPageView final : public QWidget
{
    Q_OBJECT

public:
    AuditLogPageView(std::unique_ptr<AuditLogCubit> cubit, QWidget *parent);
    ~AuditLogPageView() override;

    AuditLogCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_states; }
    PagedListView *list() const { return m_list; }
    const RowListModel<AuditLogEntryModel> &rows() const { return *m_rows; }
    bool showsEmpty() const;

private:
    void show(const AuditLogCubit::State &state);

    std::unique_ptr<AuditLogCubit> m_cubit;
    PagedListView *m_list;
    RowListModel<AuditLogEntryModel> *m_rows;
    AuditLogRowDelegate *m_cards;
    KeyedEmptyData *m_empty;
    QStackedWidget *m_content;
    ReadStateView *m_states = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
