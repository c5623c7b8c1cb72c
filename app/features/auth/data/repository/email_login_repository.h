#pragma once

#include "features/auth/data/models/social_auth_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace vorna {

// Signs in with a code sent to an e-mail address. A plain value: every failure reaches the caller,
// nothing is retried here.
class EmailLoginRepository final : public ApiRepository<EmailLoginRepository>
{
public:
    EmailLoginRepository() = default;

    // POST "/auth/email": "email", "code".
    QCoro::Task<EmailAuthModel> verifyCode(QString code, QString email) const;
};

}  // namespace vorna
