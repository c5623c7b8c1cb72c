/*
 * Turns reading, inviting and revoking a dealer's members into one server request each. The ids
 * become path segments through apiPath, and the answer's items become models through
 * DealerMemberModel::fromMap. Nothing is caught here, so a failed request or a malformed item
 * throws out of the awaited task.
 */
#include "dealer_member_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

// The id is taken by value: the coroutine keeps its own copy, where a reference could dangle while
// the request is pending.
QCoro::Task<std::vector<DealerMemberModel>>
DealerMemberRepository::getMembers(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("members")});
    const ordered_json answer = co_await client.get(path);
    co_return json_read::objects(answer, "items", &DealerMemberModel::fromMap);
}

QCoro::Task<void> DealerMemberRepository::invite(QString dealerId, QString phoneNumber,
                                                 QString role) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath(
        {QStringLiteral("dealers"), dealerId, QStringLiteral("members"), QStringLiteral("invite")});
    // ordered_json holds UTF-8 std::string, hence the conversion from QString.
    ordered_json body = {{"phoneNumber", phoneNumber.toStdString()}, {"role", role.toStdString()}};
    co_await client.post(path, std::move(body));
}

QCoro::Task<void> DealerMemberRepository::revoke(QString dealerId, QString userId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("members"),
                                  userId, QStringLiteral("revoke")});
    co_await client.post(path);
}

}  // namespace vorna
