/*
 * Reads and writes advertisements over HTTP. Each method takes a client, builds its path or body,
 * awaits the request and, where there is an answer to use, converts it. The upload returns an
 * address and creates no advertisement; that takes a separate create call. Parameters are taken by
 * value so that they live in the coroutine while it is suspended.
 */
#include "admin_ads_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/network/multipart_form.h"

#include <nlohmann/json.hpp>


namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// Holds the one key to change, for example {"isActive":false} to pause.
Json adActiveBody(bool active)
{
    return Json{{"isActive", active}};
}

}  // namespace

QCoro::Task<std::vector<AdminAdModel>> AdminAdsRepository::list() const
{
    const ApiServiceV2 client = api();
    Json query = Json::object();
    query["limit"] = kListLimit;
    const Json answer = co_await client.get(QStringLiteral("/admin/ads"), std::move(query));
    co_return adminAdsOf(answer);
}

QCoro::Task<QString> AdminAdsRepository::uploadImage(QString fileName, QByteArray jpeg) const
{
    const ApiServiceV2 client = api();
    MultipartForm form(QStringLiteral("file"),
                       fileName.isEmpty() ? QStringLiteral("banner.jpg") : fileName,
                       std::move(jpeg), QByteArrayLiteral("image/jpeg"));
    const Json answer = co_await client.postMultipart(QStringLiteral("/admin/ads/image"),
                                                      std::move(form));
    const Json *url = json_read::member(answer, "url");
    // A "url" that is null or a number is refused just like a missing one, so the caller never
    // gets an address made from something else.
    if (!answer.is_object() || !url || !url->is_string())
        throw ModelFormatError("url");
    co_return QString::fromStdString(url->get<std::string>());
}

QCoro::Task<void> AdminAdsRepository::setActive(QString id, bool active) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("ads"), id});
    Json body = adActiveBody(active);
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminAdsRepository::create(AdminAdDraft draft) const
{
    const ApiServiceV2 client = api();
    // The draft hands out JSON text while the client is given a JSON value, hence the parse back.
    Json body = Json::parse(draft.toJson());
    co_await client.post(QStringLiteral("/admin/ads"), std::move(body));
}

}  // namespace vorna
