#pragma once

#include "admin_support_cubit.h"

#include "features/admin_dealers/api/admin_dealers_repository.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vorna {

class AdminSupportThreadRowDelegate;
class AppBarButton;
class ConnectivityWrapper;
class KeyedEmptyData;
class PagedListView;
class ReadStateView;
class VornaRefreshIndicator;
class VornaTextButton;
template <typename Row> class RowListModel;

// The administrators' support inbox: the threads, 50 at a time behind "Load more", each
// opening its conversation, and a new conversation with a merchant or a customer found by
// search. The inbox loads again whenever a conversation it opened closes.
class AdminSupportPage final : public QWidget
{
    Q_OBJECT

public:
    AdminSupportPage(std::unique_ptr<AdminSupportCubit> cubit, AdminDealersRepository dealers,
                     QWidget *parent);
    ~AdminSupportPage() override;

    AdminSupportCubit &cubit() const { return *m_cubit; }
    PagedListView *list() const { return m_list; }
    const RowListModel<AdminSupportThreadModel> &rows() const { return *m_rows; }
    ReadStateView *stateView() const { return m_view; }
    VornaTextButton *loadMoreButton() const { return m_loadMore; }
    AppBarButton *newConversationButton() const { return m_new; }
    bool showsEmpty() const;

    // The new-conversation flow of the title bar's button.
    QCoro::Task<void> startConversation();

private:
    void show();
    QCoro::Task<void> openThread(QString threadId, QString title);
    QCoro::Task<void> start(QString kind, QString targetId, QString title);

    std::unique_ptr<AdminSupportCubit> m_cubit;
    AdminSupportRepository m_repository;
    AdminDealersRepository m_dealers;
    PagedListView *m_list;
    RowListModel<AdminSupportThreadModel> *m_rows;
    AdminSupportThreadRowDelegate *m_delegate;
    VornaTextButton *m_loadMore;
    AppBarButton *m_new;
    KeyedEmptyData *m_empty;
    QStackedWidget *m_stack;
    ReadStateView *m_view;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
};

}  // namespace vorna
