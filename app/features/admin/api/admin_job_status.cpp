/*
 * Turns the server's answer about scheduled jobs into a list of states. adminJobsOf() walks the
 * list and gives each object to fromMap(), where an exception ends the whole read.
 */
#include "admin_job_status.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

AdminJobStatus AdminJobStatus::fromMap(const nlohmann::ordered_json &map)
{
    AdminJobStatus status{.job = json_read::text(map, "job"),
                          .isStale = json_read::trueOnly(map, "isStale")};
    const nlohmann::ordered_json *lastRun = json_read::member(map, "lastRun");
    // A job without a last run keeps its name and stale flag, and the fields about the run stay
    // empty.
    if (!lastRun || lastRun->is_null())
        return status;
    if (!lastRun->is_object())
        throw ModelFormatError("lastRun");
    const nlohmann::ordered_json *started = json_read::member(*lastRun, "startedAt");
    // A start time that is no string is passed over, unlike a malformed ok, which throws.
    if (started && started->is_string())
        status.startedAt = parseUtcFromApi(QString::fromStdString(started->get<std::string>()));
    const nlohmann::ordered_json *ok = json_read::member(*lastRun, "ok");
    // Three outcomes stay apart: true, false and, when the key is missing or null, no verdict.
    if (ok && !ok->is_null())
        status.ok = json_read::strictFlag(*lastRun, "ok", false);
    status.error = json_read::optionalText(*lastRun, "error");
    return status;
}

std::vector<AdminJobStatus> adminJobsOf(const nlohmann::ordered_json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    std::vector<AdminJobStatus> jobs;
    const nlohmann::ordered_json *list = json_read::member(answer, "jobs");
    if (!list || !list->is_array())
        return jobs;
    for (const nlohmann::ordered_json &job : *list) {
        if (!job.is_object())
            throw ModelFormatError("jobs");
        jobs.push_back(AdminJobStatus::fromMap(job));
    }
    return jobs;
}

}  // namespace vorna
