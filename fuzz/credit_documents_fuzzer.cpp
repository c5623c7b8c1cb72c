// Arbitrary bytes as the answers of the credit endpoints: a page of a dealer's accounts, an
// account with its ledger, the customer's own accounts, a statement link and an entry's
// account.
#include "features/credit/api/credit_account_detail_model.h"
#include "features/credit/api/credit_statement_link.h"
#include "features/credit/api/my_credit_accounts.h"
#include "features/credit/data/models/credit_account_list_page.h"

#include "fuzz_answer.h"

using vorna::fuzz::readRefusingOnlyByFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<nlohmann::ordered_json> decoded =
        vorna::fuzz::decodeFuzzedAnswer(data, size);
    if (!decoded)
        return 0;
    const nlohmann::ordered_json &answer = *decoded;
    readRefusingOnlyByFormat([&] {
        const vorna::CreditAccountDetailModel detail =
            vorna::CreditAccountDetailModel::fromMap(answer);
        (void)detail.lastDepositPerCylinder();
        for (const vorna::CreditTransactionModel &entry : detail.transactions)
            (void)entry.isLoan();
        (void)detail.account.displayName();
    });
    readRefusingOnlyByFormat([&] { (void)vorna::CreditAccountListPage::fromMap(answer); });
    readRefusingOnlyByFormat([&] { (void)vorna::readMyCreditAccounts(answer); });
    readRefusingOnlyByFormat([&] { (void)vorna::CreditAccountModel::fromMap(answer); });
    (void)vorna::CreditStatementLink::fromMap(answer, QDateTime());
    return 0;
}
