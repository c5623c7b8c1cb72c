#pragma once

#include "features/auth/api/me_response_model.h"

#include <functional>

namespace vorna {

// How a profile card hands the page an updated copy of the account document.
using MeUpdated = std::function<void(const MeResponseModel &)>;

}  // namespace vorna
