// The test-stamp rules and the customer's stored cylinders.
#include "features/safety/api/my_cylinder_repository.h"
#include "features/safety/domain/cylinder_expiry.h"

#include "core/utils/get_set_storage.h"

#include "app_fixture.h"

namespace vorna::test {
namespace {

class CylinderRulesTest : public AppFixture
{};

// A stamp stands for the last day of its quarter, in either letter case and with a hyphen, point,
// blank or nothing between. Two-digit stamp years turn at 30: 30 is 2030 and 31 is 1931. Typed
// dates are read day first, so 05/06/07 is 5 June 2007, and month first if that is the only valid
// reading, as in 08/15/2030. Eight bare digits start with the year.
TEST(CylinderExpiry, ReadsStampsAndTypedDates)
{
    const struct
    {
        const char *text;
        std::optional<QDate> date;
    } cases[] = {
        {"A-12", QDate(2012, 3, 31)},
        {"d 21", QDate(2021, 12, 31)},
        {"c.31", QDate(1931, 9, 30)},
        {"B30", QDate(2030, 6, 30)},
        {"X-12", std::nullopt},
        {"15/08/2030", QDate(2030, 8, 15)},
        {"08/15/2030", QDate(2030, 8, 15)},
        {"31/04/30", std::nullopt},
        {"05/06/07", QDate(2007, 6, 5)},
        {"2030-01-31", std::nullopt},
        {"20300131", QDate(2030, 1, 31)},
        {"29/02/2023", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tryParseExpiryDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

// Unlike the parser, this reading has to give a date for incomplete data too: a missing year
// becomes that of today, 2026 here, and an unknown quarter such as Q counts as A.
TEST(CylinderExpiry, AStoredStampReadsAsTheCheckReadsIt)
{
    const QDate today(2026, 6, 1);
    const struct
    {
        const char *quarter;
        const char *year;
        QDate due;
    } cases[] = {
        {"D", "21", QDate(2021, 12, 31)},
        {"A", "99", QDate(1999, 3, 31)},
        {"A", "", QDate(2026, 3, 31)},
        {"Q", "20", QDate(2020, 3, 31)},
        {"c", "30", QDate(2030, 9, 30)},
    };
    for (const auto &c : cases) {
        const QDate due = cylinderExpiryDate(QString::fromLatin1(c.quarter),
                                             QString::fromLatin1(c.year), today);
        EXPECT_EQ(due, c.due) << c.quarter << c.year;
        const QString stamp = QString::fromLatin1(c.quarter) + QString::fromLatin1(c.year);
        // Only stamps the parser accepts as written are compared, here D21 and A99. The lower-case
        // c is left out because contains() is case-sensitive.
        if (QString::fromLatin1(c.year).size() == 2 && QStringLiteral("ABCD").contains(c.quarter)) {
            EXPECT_EQ(tryParseExpiryDate(stamp), due) << "one reading for " << c.quarter << c.year;
        }
    }
}

// The due date itself still counts as valid. The soon stage includes the 90th day before it, 1
// January 2012, while 31 December 2011 is still active.
TEST(CylinderExpiry, ExpiredFromTheDayAfterItsDueDate)
{
    const QDate due(2012, 3, 31);
    const struct
    {
        QDate today;
        MyCylinderStatus status;
        bool expired;
    } cases[] = {
        {QDate(2012, 3, 31), MyCylinderStatus::soon, false},
        {QDate(2012, 4, 1), MyCylinderStatus::expired, true},
        {due.addDays(-90), MyCylinderStatus::soon, false},
        {due.addDays(-91), MyCylinderStatus::active, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(cylinderStatus(due, c.today), c.status) << c.today.toString().toStdString();
        EXPECT_EQ(isExpiredOn(due, c.today), c.expired) << c.today.toString().toStdString();
    }
}

// Text that is not a JSON array reads as an empty list, and array entries that are not objects are
// skipped, so damaged storage costs entries but does not raise an error.
TEST_F(CylinderRulesTest, TheStoredListIsReadLenientlyAndAddressedByPosition)
{
    const MyCylinderRepository cylinders(&m_storage);
    const struct
    {
        const char *stored;
        size_t count;
    } reads[] = {{"", 0}, {"{\"year\": 21}", 0}, {"not json", 0}, {"[1,\"x\",{\"year\":21}]", 1}};
    for (const auto &r : reads) {
        m_storage.setMyCylinders(QString::fromUtf8(r.stored));
        EXPECT_EQ(cylinders.list().size(), r.count) << r.stored;
    }
    // Uses what the last round of the loop left in storage. The number 21 is read as text and the
    // absent quarter becomes A.
    const MyCylinderModel onlyYear = cylinders.list().front();
    EXPECT_EQ(onlyYear, (MyCylinderModel{.quarter = QStringLiteral("A"), .year = QStringLiteral("21")}));

    m_storage.setMyCylinders(QString());
    for (const char *name : {"Kitchen", "Shop", "Store"})
        cylinders.add({.brandName = QStringLiteral("Nepal Gas"), .nickname = QString::fromLatin1(name),
                       .quarter = QStringLiteral("D"), .year = QStringLiteral("21")});
    cylinders.removeAt(1);
    // After the first removal two entries remain, so position 7 is out of range and changes
    // nothing.
    cylinders.removeAt(7);
    const std::vector<MyCylinderModel> left = cylinders.list();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].nickname, QStringLiteral("Kitchen"));
    EXPECT_EQ(left[1].nickname, QStringLiteral("Store"));
}

}  // namespace
}  // namespace vorna::test
