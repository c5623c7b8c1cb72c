/*
 * Reads the server's JSON about sessions into models. sessionsSliceOf() takes its items from
 * sessionItemsOf(), which runs fromMap() on each, and adds the total and whether more follow; an
 * answer that is not an object gives an empty slice.
 */
#include "session_model.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna {

using nlohmann::ordered_json;

namespace {

std::optional<QDateTime> momentOf(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    // A missing key and a null count the same; the caller picks the fallback. firstSeenAt falls
    // back to the current time, while lastUsedAt stays empty.
    if (!value || value->is_null())
        return std::nullopt;
    return parseUtcFromApi(jsonText(*value));
}

}  // namespace

SessionModel SessionModel::fromMap(const ordered_json &map)
{
    SessionModel session;
    session.familyId = json_read::text(map, "familyId");
    session.firstSeenAt = momentOf(map, "firstSeenAt").value_or(Clock::current().now().toUTC());
    session.lastUsedAt = momentOf(map, "lastUsedAt");
    session.deviceKind = json_read::textOr(map, "deviceKind", QStringLiteral("phone"));
    if (const ordered_json *name = json_read::member(map, "clientName");
        name && !name->is_null())
        session.clientName = jsonText(*name);
    return session;
}

std::vector<SessionModel> sessionItemsOf(const ordered_json &answer)
{
    if (!answer.is_object())
        return {};
    return json_read::objects(answer, "items", &SessionModel::fromMap);
}

SessionsSlice sessionsSliceOf(const ordered_json &answer)
{
    SessionsSlice slice;
    slice.items = sessionItemsOf(answer);
    slice.total = int(slice.items.size());
    if (answer.is_object()) {
        // Only a number replaces the item count, cut toward zero: 12.7 gives 12, while the text
        // "12" leaves the count.
        if (const ordered_json *total = json_read::member(answer, "total");
            total && total->is_number())
            slice.total = int(std::trunc(total->get<double>()));
        slice.hasMore = json_read::trueOnly(answer, "hasMore");
    }
    return slice;
}

}  // namespace vorna
