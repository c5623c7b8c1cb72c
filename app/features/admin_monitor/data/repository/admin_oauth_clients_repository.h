#pragma once

#include "features/admin_monitor/data/models/admin_oauth_client_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The AI apps registered with the platform's OAuth server. The list is read past the memory
// cache and never stored: an answer may carry a client's secret, which is not kept.
class AdminOAuthClientsRepository final : public ApiRepository<AdminOAuthClientsRepository>
{
public:
    static constexpr int kPageSize = 50;

    AdminOAuthClientsRepository() = default;

    // GET "/admin/oauth-clients"?page=&limit=50.
    QCoro::Task<AdminOAuthClientsPageModel> list(int page = 1) const;
    // DELETE "/admin/oauth-clients/:id"; the answer is not read.
    QCoro::Task<void> remove(QString id) const;
};

}  // namespace vorna
