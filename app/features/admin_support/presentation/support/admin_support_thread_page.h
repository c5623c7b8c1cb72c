#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QStackedWidget;
class QVariantAnimation;

namespace vorna {

class AdminSupportMessageDelegate;
class AdminSupportThreadCubit;
class CusTextForm;
class IgnitingFlame;
class KeyedEmptyData;
class PagedListView;
class ReadStateView;
class VornaIconButton;
struct SupportMessageModel;
template <typename Row> class RowListModel;

// One support conversation as the administrators see it: the messages as bubbles and the
// growing composer, where Enter makes a new line and Ctrl+Enter sends. It polls every 5
// seconds while it is in view and its window is not minimised.
class AdminSupportThreadPage final : public QWidget
{
    Q_OBJECT

public:
    AdminSupportThreadPage(std::unique_ptr<AdminSupportThreadCubit> cubit, QString title,
                           QWidget *parent = nullptr);
    ~AdminSupportThreadPage() override;

    AdminSupportThreadCubit &cubit() const { return *m_cubit; }
    PagedListView *messageList() const { return m_list; }
    const RowListModel<SupportMessageModel> &rows() const { return *m_rows; }
    ReadStateView *readState() const { return m_view; }
    CusTextForm *composer() const { return m_input; }
    VornaIconButton *sendButton() const { return m_send; }
    bool showsEmpty() const;
    // Whether a tick of the poll reads now: the page in view, its window not minimised.
    bool pollsNow() const;

    void sendComposerText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> sendText(QString text);
    void show();
    void scrollToBottom();

    std::unique_ptr<AdminSupportThreadCubit> m_cubit;
    PagedListView *m_list;
    RowListModel<SupportMessageModel> *m_rows;
    AdminSupportMessageDelegate *m_delegate;
    KeyedEmptyData *m_empty;
    QStackedWidget *m_messages;
    CusTextForm *m_input;
    VornaIconButton *m_send;
    IgnitingFlame *m_flame;
    QWidget *m_sendSlot;
    ReadStateView *m_view;
    QVariantAnimation *m_scroll;
    int m_shownRevision = -1;
    Subscription m_subscription;
};

}  // namespace vorna
