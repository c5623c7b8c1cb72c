#pragma once

#include "features/credit/api/credit_account_model.h"
#include "features/credit/api/credit_brand_position_model.h"
#include "features/credit/api/credit_lent_brand_model.h"
#include "features/credit/api/credit_transaction_model.h"

#include <optional>
#include <vector>

namespace vorna {

// One account with its ledger, per-brand positions and the cylinders lent out, as the dealer
// and the customer read it.
struct CreditAccountDetailModel final
{
    CreditAccountModel account{};
    std::vector<CreditBrandPositionModel> perBrand{};
    std::vector<CreditTransactionModel> transactions{};
    std::vector<CreditLentBrandModel> lent{};

    // "account" must be an object (else ModelFormatError); the lists skip non-objects.
    static CreditAccountDetailModel fromMap(const nlohmann::ordered_json &map);

    // The deposit per cylinder of the first lend with cylinders and a deposit, rounded to
    // the nearest rupee, halves up; none without such a lend.
    std::optional<qint64> lastDepositPerCylinder() const;

    bool operator==(const CreditAccountDetailModel &) const = default;
};

}  // namespace vorna
