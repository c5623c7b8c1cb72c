/*
 * Turns the server's health answer into a typed snapshot and counts what is wrong in it.
 * SystemHealth::fromMap splits the answer into sections and hands the SMS and e-mail ones to
 * DeliveryChannelHealth::fromMap; both read dates and counts through the two local helpers. A
 * missing date stays empty, while a count of the wrong kind throws. problemCount() works from the
 * parsed flags alone.
 */
#include "system_health.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// An instant from ISO 8601 text; none when absent or unreadable. Never fails.
std::optional<QDateTime> healthDate(const ordered_json &map, const char *key)
{
    return parseUtcFromApi(json_read::text(map, key));
}

// A number truncated to an integer; none when absent or null; any other kind fails.
std::optional<qint64> healthCount(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    // Both cases end as no value, so each caller picks its own default: 0 for failures, 1000 for
    // the credit threshold, none for the credits.
    if (!value || value->is_null())
        return std::nullopt;
    return json_read::strictNumberAsInteger(map, key, 0);
}

}  // namespace

DeliveryChannelHealth DeliveryChannelHealth::fromMap(const ordered_json &map)
{
    return {.configured = json_read::trueOnly(map, "configured"),
            .lastSuccessAt = healthDate(map, "lastSuccessAt"),
            .lastError = json_read::optionalText(map, "lastError"),
            .consecutiveFailures = healthCount(map, "consecutiveFailures").value_or(0),
            .failing = json_read::trueOnly(map, "failing")};
}

SystemHealth SystemHealth::fromMap(const ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("systemHealth");
    const ordered_json &server = json_read::object(map, "server");
    const ordered_json &sms = json_read::object(map, "sms");
    const ordered_json &noc = json_read::object(map, "noc");
    // The sms section is read twice, as a channel and for its credit fields. Credits left out stay
    // empty, which keeps an unknown balance apart from a balance of 0.
    return {.checkedAt = healthDate(map, "checkedAt"),
            .uptimeSeconds = healthCount(server, "uptimeSeconds").value_or(0),
            .databaseConnected = json_read::text(server, "database") == u"connected",
            .sms = DeliveryChannelHealth::fromMap(sms),
            .smsCredits = healthCount(sms, "credits"),
            .smsCreditThreshold = healthCount(sms, "creditThreshold").value_or(1000),
            .smsCreditLow = json_read::trueOnly(sms, "creditLow"),
            .email = DeliveryChannelHealth::fromMap(json_read::object(map, "email")),
            .nocLastSuccessAt = healthDate(noc, "lastSuccessAt"),
            .nocLastError = json_read::optionalText(noc, "lastError"),
            .nocConsecutiveFailures = healthCount(noc, "consecutiveFailures").value_or(0),
            .nocFailing = json_read::trueOnly(noc, "failing"),
            .jobs = adminJobsOf(map)};
}

std::vector<AdminJobStatus> SystemHealth::staleJobs() const
{
    std::vector<AdminJobStatus> stale;
    for (const AdminJobStatus &job : jobs) {
        if (job.isStale)
            stale.push_back(job);
    }
    return stale;
}

int SystemHealth::problemCount() const
{
    // Low credit counts only through the server's flag; smsCredits is not compared with the
    // threshold here.
    const bool smsFine = sms.configured && !sms.failing && !smsCreditLow;
    const bool emailFine = email.configured && !email.failing;
    int problems = 0;
    // Each check adds at most one: SMS unconfigured and low on credit, e-mail failing and two
    // stale jobs, with the rest fine, give 3.
    for (const bool fine : {databaseConnected, smsFine, emailFine, !nocFailing, jobsOk()}) {
        if (!fine)
            ++problems;
    }
    return problems;
}

}  // namespace vorna
