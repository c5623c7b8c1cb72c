#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// One action recorded on the platform: what, on which kind of entity, by which role,
// whether it was allowed, and when (none when the entry carries no readable time).
struct AuditLogEntryModel final
{
    QString action{};
    QString entityType{};
    QString actorRole{};
    QString outcome = QStringLiteral("success");
    std::optional<QDateTime> at{};

    static AuditLogEntryModel fromMap(const nlohmann::ordered_json &map);

    bool isDenied() const { return outcome == u"denied"; }

    bool operator==(const AuditLogEntryModel &) const = default;
};

// One page of the audit log. "page" is the page the server says it sent; without one, the
// page that was asked for.
struct AuditLogPage final
{
    std::vector<AuditLogEntryModel> items{};
    bool hasMore = false;
    qint64 page = 1;

    // Throws ModelFormatError when the answer is no object, "items" no list, "hasMore" no
    // flag or "page" no number.
    static AuditLogPage fromMap(const nlohmann::ordered_json &map, qint64 askedPage = 1);
};

}  // namespace vorna
