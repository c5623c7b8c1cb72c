#pragma once

#include "features/credit/api/credit_account_detail_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

namespace vorna {

struct MyCreditAccountInitial final
{
};
struct MyCreditAccountLoading final
{
};
// One of the customer's accounts with its ledger, as last read.
struct MyCreditAccountLoaded final
{
    CreditAccountDetailModel detail;
};
struct MyCreditAccountError final
{
    QString code;
};

using MyCreditAccountState = VariantState<MyCreditAccountInitial, MyCreditAccountLoading,
                                          MyCreditAccountLoaded, MyCreditAccountError>;

}  // namespace vorna
