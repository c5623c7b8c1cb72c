/*
 * Checks how API values become UTC instants and how instants are shown on the Nepal wall clock, 5
 * hours 45 minutes ahead of UTC. The larger tests are tables: a loop feeds each row to one
 * function and compares the result. Tests that depend on today's date set the time with a fake
 * clock, while the formatting test sets a shared language and puts English back after its table.
 */
#include "core/utils/date_utils.h"
#include "fake_clock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// A row without a value means the text is refused. An offset is subtracted from the written time:
// 10:15:30 at +05:45 is 04:30:30 UTC, and at -02 it is 12:15:30 UTC. Fractions are reduced to
// milliseconds, so .123456 becomes 123 and ,5 becomes 500.
TEST(ParseUtcFromApiTest, IsoTexts)
{
    struct Case
    {
        const char *text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {"2025-03-07T10:15:30Z", utc(2025, 3, 7, 10, 15, 30)},
        {"2025-03-07t10:15:30z", std::nullopt},  // only the zone letter may be lower case
        {"2025-03-07T10:15:30z", utc(2025, 3, 7, 10, 15, 30)},
        {"2025-03-07 10:15:30+05:45", utc(2025, 3, 7, 4, 30, 30)},
        {"2025-03-07 10:15:30 +0545", utc(2025, 3, 7, 4, 30, 30)},
        {"2025-03-07T10:15:30-02", utc(2025, 3, 7, 12, 15, 30)},
        {"20250307T101530Z", utc(2025, 3, 7, 10, 15, 30)},
        {"2025-03-07T10:15:30.123456Z", utc(2025, 3, 7, 10, 15, 30, 123)},
        {"2025-03-07T10:15:30,5Z", utc(2025, 3, 7, 10, 15, 30, 500)},
        {"2025-03-07T10Z", utc(2025, 3, 7, 10, 0)},
        {"  2025-03-07T10:15Z  ", utc(2025, 3, 7, 10, 15)},
        {"+002025-03-07T10:15:30Z", utc(2025, 3, 7, 10, 15, 30)},
        {"07/03/2025", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"2025-03-07T10:15:30+5", std::nullopt},
        {"2025-13-07T10:15:30Z", std::nullopt},
        {"2025-02-30", std::nullopt},
        {"2025-03-07T25:00Z", std::nullopt},
        {"2025-03-07T10:15:30+05:99", std::nullopt},
        {"2025-03-07Tabc", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vorna::parseUtcFromApi(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(ParseUtcFromApiTest, ZonelessTextIsLocalAndValuesPassThrough)
{
    // The expected value goes through the same local zone as the parser, so the test holds in
    // whatever zone the machine is set to.
    const QDateTime local(QDate(2025, 3, 7), QTime(10, 15, 30), Qt::LocalTime);
    EXPECT_EQ(vorna::parseUtcFromApi(QStringLiteral("2025-03-07T10:15:30")), local.toUTC());
    EXPECT_EQ(vorna::parseUtcFromApi(QStringLiteral("2025-03-07")),
              QDateTime(QDate(2025, 3, 7), QTime(0, 0), Qt::LocalTime).toUTC());

    EXPECT_EQ(vorna::parseUtcFromApi(QVariant()), std::nullopt);
    EXPECT_EQ(vorna::parseUtcFromApi(QVariant(local)), local.toUTC());
    // A value with its own zone is converted by that zone and not read as local: 10:00 less 5:45
    // is 04:15 UTC.
    const QDateTime nepal(QDate(2025, 3, 7), QTime(10, 0), QTimeZone("Asia/Kathmandu"));
    EXPECT_EQ(vorna::parseUtcFromApi(QVariant(nepal)), utc(2025, 3, 7, 4, 15));
    EXPECT_EQ(vorna::parseUtcFromApi(QVariant(QStringLiteral("2025-03-07T10:15:30Z"))),
              utc(2025, 3, 7, 10, 15, 30));
    // Other values are read in their text form.
    EXPECT_EQ(vorna::parseUtcFromApi(QVariant(20250307)),
              QDateTime(QDate(2025, 3, 7), QTime(0, 0), Qt::LocalTime).toUTC());
    EXPECT_EQ(vorna::parseUtcFromApi(QVariant(7.5)), std::nullopt);
}

// The Nepal day of 7 March runs from 18:15 UTC on the 6th up to, but not including, 18:15 UTC on
// the 7th.
TEST(KathmanduDateTest, TodayAroundNepalMidnight)
{
    vorna::test::FakeClock clock(utc(2025, 3, 6, 18, 20));  // 00:05 on the 7th in Nepal
    EXPECT_FALSE(vorna::isTodayInKathmandu(utc(2025, 3, 6, 18, 14)));
    EXPECT_TRUE(vorna::isTodayInKathmandu(utc(2025, 3, 6, 18, 16)));
    EXPECT_TRUE(vorna::isTodayInKathmandu(utc(2025, 3, 6, 18, 15)));
    EXPECT_FALSE(vorna::isTodayInKathmandu(utc(2025, 3, 6, 18, 14, 59, 999)));
    EXPECT_TRUE(vorna::isTodayInKathmandu(utc(2025, 3, 7, 18, 14)));
    EXPECT_EQ(vorna::todayDateStringInKathmandu(), u"2025-03-07");

    // The newest fake clock counts while older ones are still alive: 20:00 UTC is 01:45 on the
    // 7th, and 18:14 UTC below is 23:59 on the 6th.
    vorna::test::FakeClock evening(utc(2025, 3, 6, 20, 0));
    EXPECT_EQ(vorna::todayDateStringInKathmandu(), u"2025-03-07");
    vorna::test::FakeClock before(utc(2025, 3, 6, 18, 14));
    EXPECT_EQ(vorna::todayDateStringInKathmandu(), u"2025-03-06");
}

// Known skeletons parted by single spaces are expanded one by one: yMMMd Hm gives MMM d, y and
// HH:mm. If one piece is unknown, as in yMMMd xyz, the whole text comes back unchanged as a
// literal pattern.
TEST(KathmanduDateTest, SkeletonPatterns)
{
    struct Case
    {
        const char *locale;
        const char *pattern;
        const char *expected;
    };
    const Case cases[] = {
        {"en", "yMMMd", "MMM d, y"},
        {"ne", "yMMMd", "y MMM d"},
        {"en", "Hm", "HH:mm"},
        {"ne", "Hm", "HH:mm"},
        {"en", "MMMd", "MMM d"},
        {"ne", "MMMd", "MMM d"},
        {"en", "jm", "h:mm a"},
        {"ne", "jm", "HH:mm"},
        {"en", "yMMMd Hm", "MMM d, y HH:mm"},
        {"en", "dd MMM, HH:mm", "dd MMM, HH:mm"},
        {"en", "dd/MM/yyyy", "dd/MM/yyyy"},
        {"en", "yyyy-MM-dd", "yyyy-MM-dd"},
        {"en", "yMMMd  Hm", "yMMMd  Hm"},  // a double space is no skeleton list
        {"en", "yMMMd xyz", "yMMMd xyz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.pattern);
        EXPECT_EQ(
            vorna::datePatternFor(QString::fromLatin1(c.pattern), QString::fromLatin1(c.locale)),
            QString::fromLatin1(c.expected));
    }
}

// 07:15 UTC plus 5:45 is 13:00 in Nepal. Seconds are cut and not rounded, so 59.999 prints as 59.
TEST(KathmanduDateTest, FormatsTheNepalWallClock)
{
    struct Case
    {
        const char *locale;
        QDateTime instant;
        const char *pattern;
        const char16_t *expected;
    };
    const Case cases[] = {
        {"en", utc(2025, 3, 7, 7, 15), "yMMMd Hm", u"Mar 7, 2025 13:00"},
        {"en", utc(2025, 3, 7, 7, 15, 59, 999), "yMMMd Hms", u"Mar 7, 2025 13:00:59"},
        {"en", utc(2025, 3, 6, 18, 15), "yyyy-MM-dd", u"2025-03-07"},
        {"en", utc(2025, 3, 7, 7, 15), "dd MMM, HH:mm", u"07 Mar, 13:00"},
        {"en", utc(2025, 3, 7, 7, 15), "jm", u"1:00 PM"},
        {"ne", utc(2025, 3, 7, 7, 15), "Hm", u"१३:००"},
        {"ne", utc(2025, 3, 7, 7, 15), "yyyy-MM-dd", u"२०२५-०३-०७"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.pattern);
        vorna::setDateFormattingLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(vorna::formatInKathmandu(c.instant, QString::fromLatin1(c.pattern)),
                  QString::fromUtf16(c.expected));
    }
    // The last row left the language at Nepali, so English must be set again before the checks
    // below.
    vorna::setDateFormattingLocale(QStringLiteral("en"));
    EXPECT_EQ(vorna::formatInKathmandu(utc(2025, 3, 7, 7, 15)), u"Mar 7, 2025 13:00");
    EXPECT_EQ(vorna::formatInKathmandu(QDateTime()), u"");
    EXPECT_FALSE(vorna::isTodayInKathmandu(QDateTime()));
}

}  // namespace
