#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// One scheduled job as the server judges it: its last run and whether it is stale.
struct AdminJobStatus final
{
    QString job{};
    std::optional<QDateTime> startedAt{};
    std::optional<bool> ok{};
    std::optional<QString> error{};
    bool isStale = false;

    // Throws ModelFormatError when lastRun is neither an object nor null, or its ok neither a
    // flag nor null.
    static AdminJobStatus fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminJobStatus &) const = default;
};

// The "jobs" of a document that carries them ("/admin/jobs", the system health) in their
// order; none when "jobs" is missing or no list. An answer that is no object, or a job of
// the wrong shape, throws ModelFormatError.
std::vector<AdminJobStatus> adminJobsOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
