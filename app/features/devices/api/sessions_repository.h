#pragma once

#include "session_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The account's session families ("/me/sessions").
class SessionsRepository final : public ApiRepository<SessionsRepository>
{
public:
    SessionsRepository() = default;

    QCoro::Task<std::vector<SessionModel>> list() const;
    QCoro::Task<SessionsSlice> listPage(int page, int limit) const;
    // Signs the family out; its id is one path segment.
    QCoro::Task<void> revoke(QString familyId) const;
};

}  // namespace vorna
