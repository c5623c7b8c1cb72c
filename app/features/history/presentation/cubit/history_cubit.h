#pragma once

#include "features/history/data/models/history_state.h"
#include "features/history/data/repository/history_repository.h"

#include "core/bloc/persisted_cubit.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace vorna {

class ConnectivityCheck;

// Which legacy list a history reads.
enum class HistorySource { own, business, linked };

// A legacy history of three tabs, persisted under its class name. Offline, every operation
// does nothing at all. A load of page 1 shows placeholders and then merges its page into the
// last success (kept apart from the placeholders, so loads of other tabs that overlap it
// keep their lists); an answer older than its tab's newest load is dropped, and a failed
// further page leaves the lists as they were.
class HistoryTabsCubit : public PersistedCubit<HistoryState>
{
public:
    using FetchPage =
        std::function<QCoro::Task<HistoryPageResult>(HistorySource, QString status, int page)>;

    // The reader of every source over the legacy repositories.
    static FetchPage legacyPages();

protected:
    // connectivity null: the app's installed check.
    HistoryTabsCubit(QString storageKey, FetchPage fetchPage, ConnectivityCheck *connectivity,
                     JsonFileStore *store);

    void load(QString status, HistorySource source);
    void loadMore(QString status, HistorySource source);

private:
    QCoro::Task<void> readFirst(QString status, HistorySource source);
    QCoro::Task<void> readMore(QString status, HistorySource source);
    QCoro::Task<bool> isOnline() const;
    quint64 &generationOf(const QString &status);
    void publish(HistorySuccess success);

    FetchPage m_fetchPage;
    ConnectivityCheck *m_connectivity;
    std::optional<HistorySuccess> m_lastSuccess;
    std::map<QString, quint64> m_generations;
    bool m_readingMore = false;
};

// The signed-in user's own legacy orders, or every order of their business.
class HistoryCubit final : public HistoryTabsCubit
{
public:
    explicit HistoryCubit(FetchPage fetchPage = legacyPages(),
                          ConnectivityCheck *connectivity = nullptr,
                          JsonFileStore *store = PersistedStateStore::current());

    static QString storageKey() { return QStringLiteral("HistoryCubit"); }

    void getRequestedCylinder(QString status) { load(std::move(status), HistorySource::own); }
    void getAllRequestedCylinder(QString status)
    {
        load(std::move(status), HistorySource::business);
    }
    void loadMoreRequestedCylinder(QString status, bool business)
    {
        loadMore(std::move(status), business ? HistorySource::business : HistorySource::own);
    }
};

// The orders of the business a member is linked to.
class HistoryLinkedCubit final : public HistoryTabsCubit
{
public:
    explicit HistoryLinkedCubit(FetchPage fetchPage = legacyPages(),
                                ConnectivityCheck *connectivity = nullptr,
                                JsonFileStore *store = PersistedStateStore::current());

    static QString storageKey() { return QStringLiteral("HistoryLinkedCubit"); }

    void getlinkedrequestcylinder(QString status) { load(std::move(status), HistorySource::linked); }
    void loadMoreLinkedRequestedCylinder(QString status)
    {
        loadMore(std::move(status), HistorySource::linked);
    }
};

}  // namespace vorna
