#pragma once

#include "admin_read_cubit.h"

#include "core/bloc/write_intent.h"

#include <map>
#include <vector>

namespace vorna {

// The requests of one triage status, with the status they were read for.
struct AdminAreaRequestList final
{
    QString status{};
    std::vector<AdminAreaRequest> items{};

    bool operator==(const AdminAreaRequestList &) const = default;
};

// The customers' area requests of one triage status at a time and their triage. The latest
// load wins: the answer for a tab left before it came is dropped, so the list shown is
// always the one of the status it names.
class AdminAreaRequestsCubit final : public AdminReadCubit<AdminAreaRequestList>
{
public:
    explicit AdminAreaRequestsCubit(AdminOpsRepository repository = {});

    // The requests of status (the holder starts on "new").
    void load(const QString &status) { launch(reloadStatus(status)); }
    using AdminReadCubit::load;
    // The status of the last load again.
    QCoro::Task<void> reload(bool fresh = false) override;
    QCoro::Task<void> reloadStatus(QString status, bool fresh = false);

    // PATCH request id to newStatus, then the status of the latest load read again (a tab
    // chosen meanwhile keeps its list). Written once it went through (or the requests of
    // newStatus, read back, hold it); nothing emitted otherwise. One write per request at a
    // time.
    QCoro::Task<WriteResult<bool>> setTriage(QString id, QString newStatus);

private:
    static QCoro::Task<AdminAreaRequestList>
    listOf(QCoro::Task<std::vector<AdminAreaRequest>> requests, QString status);

    QString m_status = QStringLiteral("new");
    std::map<QString, WriteIntent> m_intents;
};

}  // namespace vorna
