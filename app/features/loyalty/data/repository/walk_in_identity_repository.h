#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// The customer's walk-in code, shown at a dealer's counter to start a sale in their name.
class WalkInIdentityRepository final : public ApiRepository<WalkInIdentityRepository>
{
public:
    WalkInIdentityRepository() = default;

    // GET "/me/walk-in-code" (the memory cache applies); an answer that is not an object or
    // has no text "token" throws ModelFormatError.
    QCoro::Task<QString> getWalkInCode() const;
};

}  // namespace vorna
