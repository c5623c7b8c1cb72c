/*
 * Reads the area requests of an answer and holds the cycle of their triage statuses. Each list
 * item goes through AdminAreaRequest::fromMap, which maps the coverage text to the enum.
 */
#include "admin_area_request.h"

#include "admin_list_items.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// Matches exactly, case included: "covered" is known, while "Covered" and an empty text give
// unknown.
AreaCoverage areaCoverageOf(const QString &text)
{
    if (text == u"no_dealer")
        return AreaCoverage::noDealer;
    if (text == u"blocked_dealer")
        return AreaCoverage::blockedDealer;
    if (text == u"covered")
        return AreaCoverage::covered;
    return AreaCoverage::unknown;
}

}  // namespace

AdminAreaRequest AdminAreaRequest::fromMap(const nlohmann::ordered_json &map)
{
    // Kept in a local so that an empty text gives no date without being parsed.
    const QString created = json_read::text(map, "createdAt");
    return AdminAreaRequest{
        .id = json_read::text(map, "id"),
        .area = json_read::text(map, "area"),
        .contactName = json_read::text(map, "contactName"),
        .contactPhone = json_read::text(map, "contactPhone"),
        .coverage = areaCoverageOf(json_read::text(map, "coverage")),
        .createdAt = created.isEmpty() ? std::nullopt : parseUtcFromApi(created)};
}

// Whatever is neither "new" nor "seen" goes to "new", so an unfamiliar status re-enters the cycle
// at its start.
QString nextAreaRequestStatus(const QString &status)
{
    if (status == u"new")
        return QStringLiteral("seen");
    if (status == u"seen")
        return QStringLiteral("done");
    return QStringLiteral("new");
}

std::vector<AdminAreaRequest> adminAreaRequestsOf(const nlohmann::ordered_json &answer)
{
    return adminListItems(answer, "items", &AdminAreaRequest::fromMap);
}

}  // namespace vorna
