#pragma once

#include "features/auth/api/me_response_model.h"

class QWidget;

namespace vorna {

// The full-name gate after a sign-in and after the last legal acceptance: an account
// without a name is asked for one, once per sign-in.
class NameGateChecker final
{
public:
    // True when it has opened "/FullNameGatePage" over context's page, handing it me; false
    // when the account has a name or context is gone.
    static bool check(QWidget *context, const MeResponseModel &me);
};

}  // namespace vorna
