#pragma once

#include "features/admin_monitor/data/repository/admin_oauth_clients_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <map>
#include <vector>

namespace vorna {

struct AdminOAuthClientsState final
{
    enum class Status { initial, loading, loaded, error };

    Status status = Status::initial;
    // Every page read so far, in the server's order.
    std::vector<AdminOAuthClientModel> clients{};
    // From the first page.
    std::vector<AiConnectionCountModel> connections{};
    qint64 total = 0;
    bool hasMore = false;
    // The last page read, from 1.
    int page = 1;
    bool loadingMore = false;
    // The clients whose deletion is running.
    QSet<QString> deleting{};
    QString errorCode{};

    bool isLoading() const { return status == Status::initial || status == Status::loading; }
    bool isLoaded() const { return status == Status::loaded; }
    bool operator==(const AdminOAuthClientsState &) const = default;
};

// The registered AI apps, 50 a page on request, and their deletion. A page read more is
// added to the list as it stands when it arrives: a client deleted meanwhile stays gone
// and the count stays lowered. A load replaces whatever a read it overtook brings.
class AdminOAuthClientsCubit final : public Cubit<AdminOAuthClientsState>
{
public:
    explicit AdminOAuthClientsCubit(AdminOAuthClientsRepository repository = {});

    void load() { launch(reload()); }
    // fresh: past the memory cache (pull to refresh).
    QCoro::Task<void> reload(bool fresh = false);
    // True when there was nothing to do or the next page was added; false when it failed.
    QCoro::Task<bool> loadMore();
    // DELETE the client; while it runs the client is in deleting and a second press sends
    // nothing. A success takes every card with this id away and lowers the count by one,
    // never below 0.
    QCoro::Task<WriteResult<bool>> remove(QString id);

private:
    AdminOAuthClientsRepository m_repository;
    std::map<QString, WriteIntent> m_intents;
    int m_generation = 0;
    // The clients deleted while a page read more runs: its answer may predate them.
    QSet<QString> m_removedDuringMore;
};

}  // namespace vorna
