#include "admin_support_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kAdminSupportThreadsPath = QStringLiteral("/admin/support/threads");

QString adminThreadPath(const QString &threadId)
{
    return apiPath({QStringLiteral("admin"), QStringLiteral("support"), QStringLiteral("threads"),
                    threadId});
}

}  // namespace

QCoro::Task<AdminSupportThreadListPage> AdminSupportRepository::threads(int page, int limit) const
{
    const ApiServiceV2 client = api();
    ordered_json query = {{"page", page}, {"limit", limit}};
    const ordered_json answer = co_await client.get(kAdminSupportThreadsPath, std::move(query), true);
    co_return AdminSupportThreadListPage::fromMap(answer);
}

QCoro::Task<QString> AdminSupportRepository::startThread(QString kind,
                                                         std::optional<QString> dealerId,
                                                         std::optional<QString> targetUserId) const
{
    const ApiServiceV2 client = api();
    ordered_json body = {{"kind", kind.toStdString()}};
    if (dealerId)
        body["dealerId"] = dealerId->toStdString();
    if (targetUserId)
        body["targetUserId"] = targetUserId->toStdString();
    const ordered_json answer = co_await client.post(kAdminSupportThreadsPath, std::move(body));
    co_return json_read::text(answer, "threadId");
}

QCoro::Task<std::vector<AdminSupportUserModel>>
AdminSupportRepository::searchUsers(QString query) const
{
    const ApiServiceV2 client = api();
    ordered_json parameters = {{"q", query.toStdString()}};
    const ordered_json answer =
        co_await client.get(QStringLiteral("/admin/support/users"), std::move(parameters));
    co_return json_read::objects(answer, "items", &AdminSupportUserModel::fromMap);
}

QCoro::Task<std::vector<SupportMessageModel>>
AdminSupportRepository::messages(QString threadId) const
{
    const ApiServiceV2 client = api();
    const QString path = adminThreadPath(threadId);
    const ordered_json answer = co_await client.get(path);
    co_return json_read::objects(answer, "messages", &SupportMessageModel::fromMap);
}

QCoro::Task<SupportMessageModel> AdminSupportRepository::sendMessage(QString threadId,
                                                                     QString text) const
{
    const ApiServiceV2 client = api();
    const QString path = adminThreadPath(threadId) + QStringLiteral("/messages");
    ordered_json body = {{"text", text.toStdString()}};
    const ordered_json answer = co_await client.post(path, std::move(body));
    if (!answer.is_object())
        throw ModelFormatError("answer");
    co_return SupportMessageModel::fromMap(answer);
}

}  // namespace vorna
