// The credit documents: strict numbers, the readers' defaults and the suggested deposit.
#include "features/credit/api/credit_account_detail_model.h"
#include "features/credit/api/credit_statement_link.h"
#include "features/credit/api/my_credit_accounts.h"
#include "features/credit/data/models/credit_account_list_page.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Feeds small JSON texts to the credit models' readers and checks which odd values are defaulted,
// skipped or refused. Accounts go through this helper, while pages, details and statement links
// are parsed in their own tests. The line drawn is between absent values, which get a default, and
// numbers of the wrong kind, which throw ModelFormatError. Lists differ in strictness: some drop
// an element that is not an object, others fail as a whole.
CreditAccountModel account(const char *json)
{
    return CreditAccountModel::fromMap(ordered_json::parse(json));
}

TEST(CreditDocumentTest, AnAccountReadsItsFieldsAndRefusesNumbersOfAnotherKind)
{
    EXPECT_EQ(account(R"({"_id": "x"})").id, u"x");
    // When both keys are present, "id" wins over "_id". A numeric id, as in the next case, is read
    // as text.
    EXPECT_EQ(account(R"({"id": "a1", "_id": "x"})").id, u"a1");
    EXPECT_EQ(account(R"({"id": 7})").id, u"7");
    // Fractions are cut towards zero and not rounded: 250.9 gives 250, and -200.7 below gives
    // -200.
    EXPECT_EQ(account(R"({"limitAmount": 250.9})").limitAmount, 250);
    EXPECT_EQ(account(R"({"limitAmount": null})").limitAmount, std::nullopt);
    EXPECT_EQ(account(R"({})").limitAmount, std::nullopt);
    EXPECT_EQ(account(R"({"balance": -200.7, "cylinders": 3})").balance, -200);
    EXPECT_EQ(account(R"({"name": "", "contactPhone": "9800"})").displayName(), u"9800");
    EXPECT_EQ(account(R"({"name": "Ram", "contactPhone": "9800"})").displayName(), u"Ram");
    // An unreadable date counts as absent, unlike an unreadable number, which throws.
    EXPECT_EQ(account(R"({"lentSince": "soon"})").lentSince, std::nullopt);
    EXPECT_EQ(account(R"({"lentSince": "2025-03-01T04:15:00Z"})").lentSince,
              QDateTime::fromString(QStringLiteral("2025-03-01T04:15:00Z"), Qt::ISODate));
    EXPECT_EQ(account(R"({})").dealerName, std::nullopt);

    // Refused are text, a value far outside 64 bits, a boolean, an array, and an unsigned value
    // above the signed 64-bit maximum. None of them is clamped or converted.
    for (const char *refused :
         {R"({"limitAmount": "250"})", R"({"balance": 1e300})", R"({"rate": true})",
          R"({"lentOut": [1]})", R"({"ageDays": 18446744073709551615})"})
        EXPECT_THROW(account(refused), ModelFormatError) << refused;
}

TEST(CreditDocumentTest, AListPageCountsOnlyATrueFlagAndSkipsNonObjects)
{
    const CreditAccountListPage page = CreditAccountListPage::fromMap(ordered_json::parse(
        R"({"items": [{"id": "a1"}, 3, "x", {"id": "a2"}], "hasMore": "true", "page": 2,
            "outstandingFiltered": 12000.5, "lentAccounts": 2})"));
    // The bare 3 and "x" are dropped, so "a2" moves up to index 1.
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.items[1].id, u"a2");
    // The text "true" is not the boolean true and reads as false, without an error.
    EXPECT_FALSE(page.hasMore);
    EXPECT_EQ(page.page, 2);
    EXPECT_EQ(page.outstandingFiltered, 12000);
    EXPECT_EQ(page.lentAccounts, 2);
    EXPECT_TRUE(
        CreditAccountListPage::fromMap(ordered_json::parse(R"({"hasMore": true})")).hasMore);
    EXPECT_EQ(CreditAccountListPage::fromMap(ordered_json::object()).page, 1);
    EXPECT_THROW(CreditAccountListPage::fromMap(ordered_json::parse(R"({"over60Total": "1"})")),
                 ModelFormatError);
}

TEST(CreditDocumentTest, TheCustomersOwnListFailsOnANonObject)
{
    // An object in place of the array gives an empty list, yet a stray 3 inside an array fails the
    // whole read. The dealer's list page above skips such an element.
    EXPECT_EQ(readMyCreditAccounts(ordered_json::parse(R"({"items": {"id": "a"}})")).size(), 0u);
    EXPECT_EQ(readMyCreditAccounts(ordered_json::parse(R"({"items": [{"id": "a"}]})")).size(), 1u);
    EXPECT_THROW(readMyCreditAccounts(ordered_json::parse(R"({"items": [{"id": "a"}, 3]})")),
                 ModelFormatError);
}

TEST(CreditDocumentTest, ADetailNeedsItsAccountAndReadsLinesEntriesAndLoans)
{
    // A missing account and an account that is an array both throw. An empty object is enough, as
    // the last case of this test shows.
    EXPECT_THROW(CreditAccountDetailModel::fromMap(ordered_json::parse(R"({})")), ModelFormatError);
    EXPECT_THROW(CreditAccountDetailModel::fromMap(ordered_json::parse(R"({"account": []})")),
                 ModelFormatError);
    // Taken before parsing, so the date the reader fills in for the undated charge cannot be
    // earlier, and the comparison below can be "at or after".
    const QDateTime now = Clock::current().now();
    const CreditAccountDetailModel detail = CreditAccountDetailModel::fromMap(ordered_json::parse(
        R"({"account": {"id": "a1"},
            "perBrand": [{"brandName": "Prima", "full": 1, "empty": -2, "total": -1}, 4],
            "transactions": [
              {"kind": "charge", "amount": 1800, "cylinders": [{"brandName": "Prima", "qty": 2},
                  {"brandNameSnapshot": "Old", "brandName": "New", "type": "half", "qty": 1}]},
              {"kind": "lend_return", "occurredAt": "2025-03-05T10:00:00Z"}],
            "lent": [{"brandId": "b1", "brandName": "Prima", "out": 3}]})"));
    ASSERT_EQ(detail.perBrand.size(), 1u);
    EXPECT_EQ(detail.perBrand[0].empty, -2);
    ASSERT_EQ(detail.transactions.size(), 2u);
    const CreditTransactionModel &charge = detail.transactions[0];
    EXPECT_GE(charge.occurredAt, now) << "an entry without a date is dated now";
    ASSERT_EQ(charge.cylinders.size(), 2u);
    // A cylinder line without a type reads as full.
    EXPECT_EQ(charge.cylinders[0].type, u"full");
    EXPECT_EQ(charge.cylinders[0].brandName, u"Prima");
    // The name stored with the entry takes precedence over the brand's current name.
    EXPECT_EQ(charge.cylinders[1].brandName, u"Old");
    EXPECT_FALSE(charge.isLoan());
    EXPECT_TRUE(detail.transactions[1].isLoan());
    EXPECT_EQ(detail.transactions[1].occurredAt.toUTC(),
              QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC));
    ASSERT_EQ(detail.lent.size(), 1u);
    EXPECT_EQ(detail.lent[0].out, 3);
    // The account is acceptable here, so the error comes from the quantity given as text inside a
    // transaction.
    EXPECT_THROW(CreditAccountDetailModel::fromMap(
                     ordered_json::parse(R"({"account": {}, "transactions": [{"cylQty": "3"}]})")),
                 ModelFormatError);
}

TEST(CreditDocumentTest, TheDepositPerCylinderOfTheFirstLendHalvesUp)
{
    // Halves go up: 1001 / 2 = 500.5 gives 501 and 1003 / 2 = 501.5 gives 502, while 1001 / 4 =
    // 250.25 gives 250. A lend with no deposit is passed over, so the first case uses 1000 / 3 and
    // gives 333. Returns and a quantity of zero give no suggestion, which also avoids dividing by
    // zero. The largest 64-bit deposit must come out exact, so the rounding may neither overflow
    // nor pass through a double.
    const struct
    {
        const char *transactions;
        std::optional<qint64> perCylinder;
    } cases[] = {
        {R"([{"kind": "lend", "cylQty": 2, "deposit": 0},
             {"kind": "lend", "cylQty": 3, "deposit": 1000}])",
         333},
        {R"([{"kind": "lend", "cylQty": 2, "deposit": 1001}])", 501},
        {R"([{"kind": "lend", "cylQty": 2, "deposit": 1003}])", 502},
        {R"([{"kind": "lend", "cylQty": 4, "deposit": 1001}])", 250},
        {R"([{"kind": "lend_return", "cylQty": 2, "deposit": 1000},
             {"kind": "lend", "cylQty": 0, "deposit": 1000}])",
         std::nullopt},
        {R"([{"kind": "lend", "cylQty": 3, "deposit": 9223372036854775807}])", 3074457345618258602},
        {R"([])", std::nullopt},
    };
    for (const auto &testCase : cases) {
        // The reader refuses a detail without an account, so an empty one is supplied.
        ordered_json map = {{"account", ordered_json::object()}};
        map["transactions"] = ordered_json::parse(testCase.transactions);
        EXPECT_EQ(CreditAccountDetailModel::fromMap(map).lastDepositPerCylinder(),
                  testCase.perCylinder)
            << testCase.transactions;
    }
}

TEST(CreditDocumentTest, AStatementLinkWithoutADateExpiresNow)
{
    // The time is handed in, so the fallback can be compared exactly.
    const QDateTime now(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);
    const CreditStatementLink link = CreditStatementLink::fromMap(
        ordered_json::parse(R"({"url": "https://x/s.csv", "expiresAt": "later"})"), now);
    EXPECT_EQ(link.url, u"https://x/s.csv");
    EXPECT_EQ(link.expiresAt, now);
    // Even an answer that is not an object gives a link, and it expires at once.
    EXPECT_EQ(CreditStatementLink::fromMap(ordered_json::parse("[]"), now).expiresAt, now);
}

}  // namespace
}  // namespace vorna::test
