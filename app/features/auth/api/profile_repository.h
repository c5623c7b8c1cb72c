#pragma once

#include "features/auth/api/profile_response_model.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The legacy profile record, through the older API. A plain value: every call builds its
// own legacy client.
class ProfileRepository final
{
public:
    // GET "getmemberdetails/": a 2xx answer parsed as the record (an answer that is not an
    // object throws ModelFormatError); any other status throws the ApiException read from
    // the answer; a transport failure "networkError".
    QCoro::Task<ProfileResponseModel> getProfileInfo() const;
};

}  // namespace vorna
