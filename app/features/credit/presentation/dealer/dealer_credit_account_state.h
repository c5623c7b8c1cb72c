/*
 * The page is in one of four exclusive states, so the detail can be read solely once loaded and
 * the code solely after an error; neither survives a change of state.
 */
#pragma once

#include "features/credit/api/credit_account_detail_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

namespace vorna {

struct DealerCreditAccountInitial final
{
};
struct DealerCreditAccountLoading final
{
};
// The account with its ledger, as last read.
struct DealerCreditAccountLoaded final
{
    CreditAccountDetailModel detail;
};
struct DealerCreditAccountError final
{
    QString code;
};

using DealerCreditAccountState =
    VariantState<DealerCreditAccountInitial, DealerCreditAccountLoading, DealerCreditAccountLoaded,
                 DealerCreditAccountError>;

}  // namespace vorna
