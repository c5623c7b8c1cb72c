#pragma once

#include "features/business/data/repository/business_support_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class AppBarButton;
class BusinessSupportThreadRow;
class KeyedEmptyData;
class ReadStateView;
struct DealerMemberModel;

// The dealer's support threads with customers, staff and the platform, and "New
// conversation" with a customer (by search) or a staff member (the active members). A row
// or a started thread opens the chat; the list reloads once the chat is closed.
class BusinessSupportPage final : public QWidget
{
    Q_OBJECT

public:
    BusinessSupportPage(QString dealerId, QWidget *parent);

    ReadStateView *readState() const { return m_readState; }
    KeyedEmptyData *emptyView() const { return m_empty; }
    const std::vector<BusinessSupportThreadRow *> &rows() const { return m_rows; }
    AppBarButton *newConversationButton() const { return m_new; }
    bool loading() const { return m_loading; }

    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> load(bool fresh = false);
    QCoro::Task<void> openNewConversation();
    QCoro::Task<void> openCustomerPicker();
    QCoro::Task<void> openStaffPicker();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void show();
    // Starts the thread (kind "customer" or "staff") and opens it titled title.
    QCoro::Task<void> startAndOpen(QString kind, QString targetUserId, QString title);
    QCoro::Task<void> openThread(QString threadId, QString title);

    const QString m_dealerId;
    BusinessSupportRepository m_repository;
    WriteIntent m_start;
    bool m_loading = true;
    std::optional<QString> m_errorCode;
    std::vector<BusinessSupportThreadModel> m_threads;
    quint64 m_generation = 0;
    AppBarButton *m_new;
    ReadStateView *m_readState = nullptr;
    KeyedEmptyData *m_empty = nullptr;
    QWidget *m_listBox = nullptr;
    QVBoxLayout *m_list = nullptr;
    std::vector<BusinessSupportThreadRow *> m_rows;
};

}  // namespace vorna
