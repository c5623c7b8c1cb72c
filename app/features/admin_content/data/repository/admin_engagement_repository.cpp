/*
 * Three small repositories over HTTP: e-mail campaigns, reward videos and the record of legal
 * acceptances. Each method follows the same path: take a client, build the path and the body or
 * query, await the request, and pass a read's answer to the model's own reader. The writes return
 * nothing, so a caller that wants the new state has to read the list again. Identifiers and drafts
 * arrive by value and stay alive in the coroutine during the request.
 */
#include "admin_engagement_repository.h"

#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// Shared by the update, the switch and the removal, which differ in the HTTP method and the body.
QString videoPath(const QString &id)
{
    return apiPath({QStringLiteral("admin"), QStringLiteral("reward-videos"), id});
}

// One key alone, for example {"active":false}, whereas update() sends the whole draft to the same
// path.
Json videoActiveBody(bool active)
{
    return Json{{"active", active}};
}

// Sends all six values each time, including an empty button label or address and the test flag.
Json emailBody(const AdminEmailMessage &message)
{
    return Json{{"subject", message.subject.toStdString()},
              {"body", message.body.toStdString()},
              {"audience", message.audience.toStdString()},
              {"buttonLabel", message.buttonLabel.toStdString()},
              {"buttonUrl", message.buttonUrl.toStdString()},
              {"test", message.test}};
}

}  // namespace

QCoro::Task<AdminEmailCampaignsModel> AdminEmailRepository::campaigns() const
{
    const ApiServiceV2 client = api();
    const Json answer = co_await client.get(QStringLiteral("/admin/email-campaigns"), true);
    co_return AdminEmailCampaignsModel::fromMap(answer);
}

QCoro::Task<void> AdminEmailRepository::send(AdminEmailMessage message) const
{
    const ApiServiceV2 client = api();
    Json body = emailBody(message);
    co_await client.post(QStringLiteral("/admin/email-campaigns"), std::move(body));
}

QCoro::Task<std::vector<AdminRewardVideoModel>> AdminRewardVideoRepository::list() const
{
    const ApiServiceV2 client = api();
    Json query = Json::object();
    // Caps the list at kListLimit; there is no request for a further page.
    query["limit"] = kListLimit;
    const Json answer =
        co_await client.get(QStringLiteral("/admin/reward-videos"), std::move(query));
    co_return adminRewardVideosOf(answer);
}

QCoro::Task<void> AdminRewardVideoRepository::create(AdminRewardVideoDraft draft) const
{
    const ApiServiceV2 client = api();
    Json body = Json::parse(draft.toJson());
    co_await client.post(QStringLiteral("/admin/reward-videos"), std::move(body));
}

QCoro::Task<void> AdminRewardVideoRepository::update(QString id, AdminRewardVideoDraft draft) const
{
    const ApiServiceV2 client = api();
    const QString path = videoPath(id);
    // toJson gives text, and the client is handed a JSON value, so the text is parsed again.
    Json body = Json::parse(draft.toJson());
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminRewardVideoRepository::setActive(QString id, bool active) const
{
    const ApiServiceV2 client = api();
    const QString path = videoPath(id);
    Json body = videoActiveBody(active);
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminRewardVideoRepository::remove(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = videoPath(id);
    co_await client.del(path);
}

QCoro::Task<std::vector<AdminLegalAcceptanceModel>>
AdminLegalRepository::list(QString contentType, QString role) const
{
    const ApiServiceV2 client = api();
    Json query = Json::object();
    // An empty filter is left out and not sent as an empty value: "legal_tos" with no role gives a
    // query holding contentType alone.
    if (!contentType.isEmpty())
        query["contentType"] = contentType.toStdString();
    if (!role.isEmpty())
        query["role"] = role.toStdString();
    const QString path = QStringLiteral("/admin/legal-acceptances");
    Json answer;
    // Without any filter the request is made with no query argument at all.
    if (query.empty())
        answer = co_await client.get(path);
    else
        answer = co_await client.get(path, std::move(query));
    co_return adminLegalAcceptancesOf(answer);
}

}  // namespace vorna
