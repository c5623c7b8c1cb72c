#pragma once

#include "features/admin_content/data/model/admin_email_campaign.h"
#include "features/admin_content/data/model/admin_legal_acceptance.h"
#include "features/admin_content/data/model/admin_reward_video.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// One e-mail to send: to an audience, or as a test to the administrator's own address.
struct AdminEmailMessage final
{
    QString subject{};
    QString body{};
    QString audience = QStringLiteral("everyone");
    QString buttonLabel{};
    QString buttonUrl{};
    bool test = false;

    bool operator==(const AdminEmailMessage &) const = default;
};

// The e-mail campaigns of "/admin/email-campaigns".
class AdminEmailRepository final : public ApiRepository<AdminEmailRepository>
{
public:
    AdminEmailRepository() = default;

    // Always read fresh: the history moves while campaigns go out.
    QCoro::Task<AdminEmailCampaignsModel> campaigns() const;
    QCoro::Task<void> send(AdminEmailMessage message) const;
};

// The reward videos of "/admin/reward-videos": the first 50, and the writes on one.
class AdminRewardVideoRepository final : public ApiRepository<AdminRewardVideoRepository>
{
public:
    static constexpr int kListLimit = 50;

    AdminRewardVideoRepository() = default;

    QCoro::Task<std::vector<AdminRewardVideoModel>> list() const;
    QCoro::Task<void> create(AdminRewardVideoDraft draft) const;
    QCoro::Task<void> update(QString id, AdminRewardVideoDraft draft) const;
    QCoro::Task<void> setActive(QString id, bool active) const;
    QCoro::Task<void> remove(QString id) const;
};

// Who accepted the legal documents: GET "/admin/legal-acceptances", narrowed by document
// and role when given (empty for all).
class AdminLegalRepository final : public ApiRepository<AdminLegalRepository>
{
public:
    AdminLegalRepository() = default;

    QCoro::Task<std::vector<AdminLegalAcceptanceModel>> list(QString contentType,
                                                             QString role) const;
};

}  // namespace vorna
