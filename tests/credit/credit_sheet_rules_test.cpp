// The rules of the dealer's entry and lend sheets.
#include "features/credit/domain/credit_sheet_rules.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorna::test {
namespace {

// The rate prices one full cylinder and a half counts as half of it, with an odd half rupee
// rounded up: 1201 / 2 = 600.5 gives 601.
TEST(CreditSheetRulesTest, AnEntrySuggestsItsAmountOnlyForCylindersSentAtARate)
{
    const struct
    {
        // An unset amount means no suggestion: empties, received cylinders, a missing rate, and a
        // quantity of zero or below.
        std::optional<qint64> rate;
        const char *direction;
        const char *type;
        qint64 qty;
        std::optional<qint64> amount;
    } cases[] = {
        {1200, "send", "half", 3, 1800}, {1200, "send", "full", 3, 3600},
        {1200, "send", "empty", 3, {}},  {1200, "received", "full", 3, {}},
        {{}, "send", "full", 3, {}},     {1200, "send", "full", 0, {}},
        {1201, "send", "half", 1, 601},  {1200, "send", "full", -2, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(creditEntrySuggestedAmount(c.rate, QString::fromLatin1(c.direction),
                                             QString::fromLatin1(c.type), c.qty),
                  c.amount)
            << c.direction << ' ' << c.type << ' ' << c.qty;
}

TEST(CreditSheetRulesTest, TheLendSheetSuggestsDepositAndGas)
{
    using M = LendSheetMode;
    // Taking back suggests the returned cylinders' share of the held deposit: 2 of 5 on 2500 is
    // 1000. The share of 1 in 3 on 1000 comes out as 333, in whole rupees.
    EXPECT_EQ(lendSuggestedDeposit(M::takeBack, 2, {}, 2500, 5), 1000);
    EXPECT_EQ(lendSuggestedDeposit(M::takeBack, 3, {}, 1000, 3), 1000);
    EXPECT_EQ(lendSuggestedDeposit(M::keep, 1, {}, 1000, 3), 333);
    EXPECT_EQ(lendSuggestedDeposit(M::takeBack, 9, {}, 1000, 3), 1000) << "never above the held";
    EXPECT_EQ(lendSuggestedDeposit(M::takeBack, 1, {}, 0, 3), std::nullopt);
    // Lending multiplies a per-cylinder deposit instead, 4 × 1500, so the held amount and the
    // count out can both be 0.
    EXPECT_EQ(lendSuggestedDeposit(M::lend, 4, 1500, 0, 0), 6000);
    EXPECT_EQ(lendSuggestedDeposit(M::lend, 4, {}, 0, 0), std::nullopt);
    EXPECT_EQ(lendSuggestedGas(M::lend, 4, 1800), 7200);
    EXPECT_EQ(lendSuggestedGas(M::takeBack, 4, 1800), std::nullopt);
    EXPECT_EQ(lendSuggestedGas(M::lend, 0, 1800), std::nullopt);
}

TEST(CreditSheetRulesTest, APickedDayIsNepalsMidnightWhateverTheMachinesZone)
{
    // TZ belongs to the whole process, so it is put back at the end. The checks between are
    // EXPECTs, which carry on after a failure and so still reach the restore.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    // Nepal is at UTC+5:45, so its midnight is 18:15 UTC the day before; Tokyo's midnight would
    // have given 15:00.
    const QDateTime instant = creditEntryInstant(QDate(2025, 3, 5));
    const nlohmann::ordered_json body = {
        {"occurredAt", instant.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
    EXPECT_EQ(body.dump(), R"({"occurredAt":"2025-03-04T18:15:00.000Z"})");

    // 20:00 UTC on 4 March is already 5 March in Nepal (and in Tokyo): today is the 5th.
    const CreditEntryDays days =
        creditEntryDays(QDateTime(QDate(2025, 3, 4), QTime(20, 0), Qt::UTC));
    EXPECT_EQ(days.last, QDate(2025, 3, 5));
    EXPECT_EQ(days.first, QDate(2024, 3, 5));
    // 18:00 UTC is still the 4th in Nepal, though the 5th in Tokyo.
    EXPECT_EQ(creditEntryDays(QDateTime(QDate(2025, 3, 4), QTime(18, 0), Qt::UTC)).last,
              QDate(2025, 3, 4));
    // qgetenv returns an empty array for an unset variable, so that case removes TZ rather than
    // leaving it set to nothing.
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

}  // namespace
}  // namespace vorna::test
