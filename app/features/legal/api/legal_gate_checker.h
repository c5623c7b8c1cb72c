#pragma once

#include "features/legal/api/legal_repository.h"

#include "features/auth/api/me_response_model.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

namespace vorna {

// The legal gate of a launch with a session, of a sign-in and of a role switch: while any
// document waits for the user's acceptance, the blocking acceptance page opens.
class LegalGateChecker final
{
public:
    // True when it has opened "/LegalAcceptancePage" over context's page, handing it me.
    // False to go on: nothing pending, context gone, or any failure of the fetch (the user
    // is let through and asked again next time). prefetched: a fetch the caller already
    // started; none starts one.
    static QCoro::Task<bool> check(QWidget *context, std::optional<MeResponseModel> me = {},
                                   PendingLegalDocuments prefetched = {});
};

}  // namespace vorna
