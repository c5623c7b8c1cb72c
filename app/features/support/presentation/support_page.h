#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vorna {

class KeyedEmptyData;
class PagedListView;
class ReadStateView;
class SupportThreadRowDelegate;
class SupportThreadsCubit;
class VornaRefreshIndicator;
struct SupportThreadModel;
template <typename Row> class RowListModel;

// The user's support threads as the server lists them: a row per thread opening its chat,
// "No conversations yet." without any. It offers no new thread.
class SupportPage final : public QWidget
{
    Q_OBJECT

public:
    explicit SupportPage(std::unique_ptr<SupportThreadsCubit> cubit, QWidget *parent = nullptr);
    ~SupportPage() override;

    SupportThreadsCubit &cubit() const { return *m_cubit; }
    PagedListView *threadList() const { return m_list; }
    const RowListModel<SupportThreadModel> &rows() const { return *m_rows; }
    ReadStateView *readState() const { return m_view; }
    VornaRefreshIndicator *refreshIndicator() const { return m_refresh; }
    bool showsEmpty() const;

    // Opens the thread of row, as its tap does; the list loads again when it closes.
    void openThread(int row);

private:
    QCoro::Task<void> runOpen(int row);
    void show();

    std::unique_ptr<SupportThreadsCubit> m_cubit;
    PagedListView *m_list;
    RowListModel<SupportThreadModel> *m_rows;
    SupportThreadRowDelegate *m_delegate;
    VornaRefreshIndicator *m_refresh;
    KeyedEmptyData *m_empty;
    QStackedWidget *m_stack;
    ReadStateView *m_view;
    Subscription m_subscription;
};

}  // namespace vorna
