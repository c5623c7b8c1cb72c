#pragma once

#include "features/credit/api/credit_account_model.h"

#include <vector>

namespace vorna {

// The customer's own accounts of "/me/credit" from "items": none when it is not a list; an
// element that is not an object fails the whole answer (ModelFormatError).
std::vector<CreditAccountModel> readMyCreditAccounts(const nlohmann::ordered_json &answer);

}  // namespace vorna
