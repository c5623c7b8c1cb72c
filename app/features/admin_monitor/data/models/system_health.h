#pragma once

#include "features/admin/api/admin_job_status.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// One channel that carries one-time passwords (SMS, e-mail) as the server last saw it.
struct DeliveryChannelHealth final
{
    bool configured = false;
    std::optional<QDateTime> lastSuccessAt{};
    std::optional<QString> lastError{};
    qint64 consecutiveFailures = 0;
    bool failing = false;

    // Throws ModelFormatError when "consecutiveFailures" is there and no number.
    static DeliveryChannelHealth fromMap(const nlohmann::ordered_json &map);

    // Not configured or failing.
    bool isDown() const { return !configured || failing; }

    bool operator==(const DeliveryChannelHealth &) const = default;
};

// The platform's moving parts in one snapshot the server assembles.
struct SystemHealth final
{
    std::optional<QDateTime> checkedAt{};
    qint64 uptimeSeconds = 0;
    bool databaseConnected = false;
    DeliveryChannelHealth sms{};
    std::optional<qint64> smsCredits{};
    qint64 smsCreditThreshold = 1000;
    bool smsCreditLow = false;
    DeliveryChannelHealth email{};
    std::optional<QDateTime> nocLastSuccessAt{};
    std::optional<QString> nocLastError{};
    qint64 nocConsecutiveFailures = 0;
    bool nocFailing = false;
    std::vector<AdminJobStatus> jobs{};

    // Throws ModelFormatError when the answer is no object, a number field holds another
    // kind or a job is of the wrong shape.
    static SystemHealth fromMap(const nlohmann::ordered_json &map);

    // The jobs the server judges stale, in order.
    std::vector<AdminJobStatus> staleJobs() const;
    bool jobsOk() const { return staleJobs().empty(); }
    // How many of the five checks fail: the database, SMS (with its credit), e-mail, the
    // price sync and the scheduled tasks. Failures in a row count only through the flags.
    int problemCount() const;

    bool operator==(const SystemHealth &) const = default;
};

}  // namespace vorna
