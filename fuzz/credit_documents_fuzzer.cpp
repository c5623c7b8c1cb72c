// Arbitrary bytes as the answers of the credit endpoints: a page of a dealer's accounts, an
// account with its ledger, the customer's own accounts, a statement link and an entry's
// account.
#include "features/credit/api/credit_account_detail_model.h"
#include "features/credit/api/credit_statement_link.h"
#include "features/credit/api/my_credit_accounts.h"
#include "features/credit/data/models/credit_account_list_page.h"

#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

template <typename Read> void refusedOrRead(Read read)
{
    try {
        read();
    } catch (const vorna::ModelFormatError &) {
        // A refused document: the caller sees a failed request.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    refusedOrRead([&] {
        const vorna::CreditAccountDetailModel detail =
            vorna::CreditAccountDetailModel::fromMap(answer);
        (void)detail.lastDepositPerCylinder();
        for (const vorna::CreditTransactionModel &entry : detail.transactions)
            (void)entry.isLoan();
        (void)detail.account.displayName();
    });
    refusedOrRead([&] { (void)vorna::CreditAccountListPage::fromMap(answer); });
    refusedOrRead([&] { (void)vorna::readMyCreditAccounts(answer); });
    refusedOrRead([&] { (void)vorna::CreditAccountModel::fromMap(answer); });
    (void)vorna::CreditStatementLink::fromMap(answer, QDateTime());
    return 0;
}
