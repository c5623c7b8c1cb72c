#pragma once

#include "features/credit/api/credit_account_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <vector>

namespace vorna {

struct MyCreditInitial final
{
};
struct MyCreditLoading final
{
};
// The customer's own credit accounts, in the server's order.
struct MyCreditLoaded final
{
    std::vector<CreditAccountModel> accounts;

    // The first account; null when there is none.
    const CreditAccountModel *primary() const { return accounts.empty() ? nullptr : &accounts[0]; }
};
struct MyCreditError final
{
    QString code;
};

using MyCreditState = VariantState<MyCreditInitial, MyCreditLoading, MyCreditLoaded, MyCreditError>;

}  // namespace vorna
