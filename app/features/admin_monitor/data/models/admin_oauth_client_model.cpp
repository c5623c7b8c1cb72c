/*
 * Reads a page of registered AI apps and the user counts of their connections from JSON, and
 * derives the hosts an app returns to. The page's fromMap() runs both lists through
 * oauthObjects(), which calls the matching model's fromMap() for each object. A value of the wrong
 * kind where a list is expected fails the whole page, while a stray element inside a list is only
 * dropped.
 */
#include "admin_oauth_client_model.h"

#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// A list where one is expected: absent or null reads as empty, any other kind fails.
const ordered_json *oauthList(const ordered_json &map, const char *key)
{
    const ordered_json *list = json_read::member(map, key);
    if (!list || list->is_null())
        return nullptr;
    if (!list->is_array())
        throw ModelFormatError(key);
    return list;
}

template <typename Read>
auto oauthObjects(const ordered_json &map, const char *key, Read read)
    -> std::vector<decltype(read(map))>
{
    // The element type follows from what read returns, so one helper serves both models.
    std::vector<decltype(read(map))> found;
    if (const ordered_json *list = oauthList(map, key)) {
        for (const ordered_json &element : *list) {
            if (element.is_object())
                found.push_back(read(element));
        }
    }
    return found;
}

}  // namespace

AdminOAuthClientModel AdminOAuthClientModel::fromMap(const ordered_json &map)
{
    AdminOAuthClientModel client{.id = json_read::text(map, "id"),
                                 .clientId = json_read::text(map, "clientId"),
                                 .clientName = json_read::text(map, "clientName")};
    if (const ordered_json *uris = oauthList(map, "redirectUris")) {
        // A null entry is kept as an empty string; redirectHosts() later drops it, since an empty
        // URL is not valid.
        for (const ordered_json &uri : *uris)
            client.redirectUris.append(uri.is_null() ? QString() : jsonText(uri));
    }
    // A time that is missing or not a string leaves createdAt unset instead of failing the app.
    if (const ordered_json *created = json_read::member(map, "createdAt");
        created && created->is_string())
        client.createdAt = parseUtcFromApi(QString::fromStdString(created->get<std::string>()));
    return client;
}

QStringList AdminOAuthClientModel::redirectHosts() const
{
    QStringList hosts;
    for (const QString &address : redirectUris) {
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid())
            continue;
        // An address such as myapp:/done has no host and is listed as "myapp".
        const QString host = url.host().isEmpty() ? url.scheme() : url.host();
        if (!host.isEmpty() && !hosts.contains(host))
            hosts.append(host);
    }
    return hosts;
}

AiConnectionCountModel AiConnectionCountModel::fromMap(const ordered_json &map)
{
    return {.clientName = json_read::text(map, "clientName"),
            .users = json_read::strictNumberAsInteger(map, "users", 0)};
}

AdminOAuthClientsPageModel AdminOAuthClientsPageModel::fromMap(const ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("oauthClients");
    return {.items = oauthObjects(map, "items", &AdminOAuthClientModel::fromMap),
            .connections = oauthObjects(map, "connections", &AiConnectionCountModel::fromMap),
            .total = json_read::strictNumberAsInteger(map, "total", 0),
            .hasMore = json_read::trueOnly(map, "hasMore")};
}

}  // namespace vorna
