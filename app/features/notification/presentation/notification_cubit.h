#pragma once

#include "features/notification/data/models/notification_state.h"

#include "features/notification/data/repository/notification_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/persisted_state_store.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace vorna {

class ConnectivityCheck;
class JsonFileStore;

// The inbox for the whole process, read twenty at a time. Only a success is kept, under
// "NotificationCubit"; other states leave the stored inbox as it was. Every operation
// does nothing at all while the device is offline.
class NotificationCubit final : public Cubit<NotificationState>
{
public:
    // connectivity null: the app's installed check; store null: in memory only.
    explicit NotificationCubit(NotificationRepository repository = {},
                               ConnectivityCheck *connectivity = nullptr,
                               JsonFileStore *store = PersistedStateStore::current());

    static QString storageKey() { return QStringLiteral("NotificationCubit"); }

    // The first page from scratch (placeholders while it loads); a further page still in
    // flight is dropped when it answers. Completes when the answer is shown.
    QCoro::Task<void> getNotification();
    // The next page, in a success with more to read and none loading; a failure shows the
    // list as it was.
    void loadMoreNotifications();
    // Marks every entry seen on the server, then here; a failure is the error state.
    QCoro::Task<void> seenAll();
    // Marks one entry seen on the server; failures are ignored.
    void seen(const QString &id);
    // The entry of id shown as seen at once, without waiting for the server.
    void markSeenLocally(const QString &id);
    // Sign-out: back to the initial state, and the stored inbox is forgotten.
    void reset();

private:
    // The pages read so far, which this holder shows as its state.
    class Inbox;

    QCoro::Task<bool> isOnline() const;
    QCoro::Task<void> readNextPage();
    QCoro::Task<void> postSeen(QString id);
    // A new inbox showing shown; the reads of the one before are dropped.
    void replaceInbox(const NotificationState &shown);

    NotificationRepository m_repository;
    ConnectivityCheck *m_connectivity;
    JsonFileStore *m_store;
    std::shared_ptr<Inbox> m_inbox;
    Subscription m_inboxShown;
    Subscription m_persistence;
};

}  // namespace vorna
