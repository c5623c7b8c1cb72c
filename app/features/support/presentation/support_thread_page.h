#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QStackedWidget;
class QVariantAnimation;

namespace vorna {

class CusFilterChip;
class CusTextForm;
class IgnitingFlame;
class KeyedEmptyData;
class PagedListView;
class ReadStateView;
class SupportMessageDelegate;
class SupportThreadCubit;
class VornaIconButton;
struct SupportMessageModel;
template <typename Row> class RowListModel;

// One support thread's chat: the messages as bubbles, oldest first, the three quick replies
// while the thread is empty and the composer. It polls every 5 seconds while open.
class SupportThreadPage final : public QWidget
{
    Q_OBJECT

public:
    // title: empty for the text of "support". quickReplies: the three quick replies while
    // the thread is empty (a dealer's threads have none).
    SupportThreadPage(std::unique_ptr<SupportThreadCubit> cubit, QString title,
                      QWidget *parent = nullptr, bool quickReplies = true);
    ~SupportThreadPage() override;

    SupportThreadCubit &cubit() const { return *m_cubit; }
    PagedListView *messageList() const { return m_list; }
    const RowListModel<SupportMessageModel> &rows() const { return *m_rows; }
    ReadStateView *readState() const { return m_view; }
    CusTextForm *composer() const { return m_input; }
    VornaIconButton *sendButton() const { return m_send; }
    IgnitingFlame *sendingFlame() const { return m_flame; }
    const std::vector<CusFilterChip *> &quickReplies() const { return m_chips; }
    QWidget *quickReplyRow() const { return m_chipRow; }
    bool showsEmpty() const;

    // Sends the composer's text, as its send button does.
    void sendComposerText();

private:
    QCoro::Task<void> sendText(QString text);
    void show();
    void scrollToBottom();

    std::unique_ptr<SupportThreadCubit> m_cubit;
    PagedListView *m_list;
    RowListModel<SupportMessageModel> *m_rows;
    SupportMessageDelegate *m_delegate;
    KeyedEmptyData *m_empty;
    QStackedWidget *m_messages;
    QWidget *m_chipRow;
    std::vector<CusFilterChip *> m_chips;
    CusTextForm *m_input;
    VornaIconButton *m_send;
    IgnitingFlame *m_flame;
    ReadStateView *m_view;
    QVariantAnimation *m_scroll;
    const bool m_quickReplies;
    int m_shownRevision = -1;
    Subscription m_subscription;
};

}  // namespace vorna
