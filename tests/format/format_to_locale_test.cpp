/*
 * Checks the texts shown to users for amounts, whole numbers, letter case, elapsed time and
 * greetings, mainly in English and Nepali. Each check sets a language on a root widget and passes
 * a child page to the function under test, so the language must be found through the widget tree.
 * Elapsed time and greetings also depend on the current time, which a fake clock holds still while
 * a row is checked.
 */
#include "core/format/format_to_locale.h"
#include "core/format/greeting.h"
#include "core/format/time_calculator.h"
#include "fake_clock.h"
#include "l10n/localizations_scope.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Member order matters: page needs root as its parent, and members are destroyed in reverse, so
// page leaves root before root is destroyed. Otherwise root would try to delete a child that is
// not on the heap. The language is applied in the constructor body, when both widgets exist.
struct Localized
{
    explicit Localized(const char *locale)
    {
        vorna::applyLocale(&root, QLocale(QString::fromLatin1(locale)));
    }
    QWidget root;
    QWidget page{&root};
};

// Whether paisa are shown depends on the value before rounding: 1200 has no fraction and prints
// none, while 999.999 has one and prints 1,000.00. A minus sign is dropped when the rounded result
// is zero, so -0.001 gives 0.00. The double nearest to 2.675 lies just below it, yet the result
// must be 2.68, so rounding has to start from the shortest decimal form. Nepali amounts are
// grouped in threes too.
TEST(NprTest, FormatsAmountsWithTheRupeeLabel)
{
    struct Case
    {
        const char *locale;
        double value;
        const char16_t *expected;
    };
    const Case cases[] = {
        {"en", 1200, u"Rs 1,200"},
        {"en", 1999.5, u"Rs 1,999.50"},
        {"en", 2500000, u"Rs 2,500,000"},
        {"en", 0, u"Rs 0"},
        {"en", -0.0, u"Rs 0"},
        {"en", 0.5, u"Rs 0.50"},
        {"en", -50, u"Rs -50"},
        {"en", -1234.567, u"Rs -1,234.57"},
        {"en", 999.999, u"Rs 1,000.00"},
        {"en", 0.05, u"Rs 0.05"},
        {"en", -0.001, u"Rs 0.00"},
        {"en", 123, u"Rs 123"},
        {"en", 1234, u"Rs 1,234"},
        {"ne", 1200, u"रु १,२००"},
        {"ne", 1000000, u"रु १,०००,०००"},
        {"ne", 1999.5, u"रु १,९९९.५०"},
        {"ne_NP", 0.07, u"रु ०.०७"},
        {"ne", -50, u"रु -५०"},
        // Half away from zero on the decimal value, not on the nearest binary double.
        {"en", 2.675, u"Rs 2.68"},
        {"en", 1.005, u"Rs 1.01"},
        {"en", 1.015, u"Rs 1.02"},
        {"en", 0.125, u"Rs 0.13"},
        {"en", 0.005, u"Rs 0.01"},
        {"en", 1.004999, u"Rs 1.00"},
        {"en", -2.675, u"Rs -2.68"},
        {"en", -0.005, u"Rs -0.01"},
        {"en", 99.995, u"Rs 100.00"},
        {"ne", 2.675, u"रु २.६८"},
        // Paisa kept as far as a double carries them.
        {"en", 123456789012345.67, u"Rs 123,456,789,012,345.67"},
        {"en", 1e15, u"Rs 1,000,000,000,000,000"},
        {"en", 1e15 + 0.5, u"Rs 1,000,000,000,000,000.50"},
        // Huge amounts in grouped digits.
        {"en", 1e20, u"Rs 100,000,000,000,000,000,000"},
        {"en", -1e20, u"Rs -100,000,000,000,000,000,000"},
        {"en", 9.3e18, u"Rs 9,300,000,000,000,000,000"},
        {"en", 1.2345e25, u"Rs 12,345,000,000,000,000,000,000,000"},
        {"ne", 1e20, u"रु १००,०००,०००,०००,०००,०००,०००"},
        {"en", 1e-10, u"Rs 0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.value);
        Localized localized(c.locale);
        EXPECT_EQ(vorna::npr(&localized.page, c.value), QString::fromUtf16(c.expected));
    }
}

// Text is not passed through a double, which would lose the paisa of long amounts:
// 1000000000000000.005 must round up to .01 at full length. A zero fraction counts as none, so
// 2.000 prints as 2. An exponent shifts the point first, so 2675e-3 is 2.675 and rounds to 2.68.
// An exponent too large for a double leaves the text as typed, with only the label added.
TEST(NprTest, ParsesTextAndKeepsTextThatIsNoNumber)
{
    struct Case
    {
        const char *locale;
        const char16_t *value;
        const char16_t *expected;
    };
    const Case cases[] = {
        {"en", u"850", u"Rs 850"},
        {"en", u"1999.5", u"Rs 1,999.50"},
        {"en", u" 1200 ", u"Rs 1,200"},
        {"en", u"1,200", u"Rs 1,200"},  // unchanged: a comma does not parse
        {"en", u"abc", u"Rs abc"},
        {"en", u"", u"Rs "},
        {"en", u"nan", u"Rs nan"},
        {"en", u"inf", u"Rs inf"},
        {"ne", u"850", u"रु ८५०"},
        {"ne", u"abc", u"रु abc"},
        // A text is rounded exactly as written, paisa kept at any size.
        {"en", u"2.675", u"Rs 2.68"},
        {"en", u"1.005", u"Rs 1.01"},
        {"en", u"-1.005", u"Rs -1.01"},
        {"en", u"2.000", u"Rs 2"},
        {"en", u"007", u"Rs 7"},
        {"en", u"+12.5", u"Rs 12.50"},
        {"en", u".5", u"Rs 0.50"},
        {"en", u"5.", u"Rs 5"},
        {"en", u"999999999999999.99", u"Rs 999,999,999,999,999.99"},
        {"en", u"1000000000000000.01", u"Rs 1,000,000,000,000,000.01"},
        {"en", u"1000000000000000.005", u"Rs 1,000,000,000,000,000.01"},
        {"en", u"999999999999999999.995", u"Rs 1,000,000,000,000,000,000.00"},
        {"en", u"12345678901234567890123", u"Rs 12,345,678,901,234,567,890,123"},
        {"en", u"1e20", u"Rs 100,000,000,000,000,000,000"},
        {"en", u"1.5E3", u"Rs 1,500"},
        {"en", u"2675e-3", u"Rs 2.68"},
        {"en", u"1e-400", u"Rs 0.00"},
        {"en", u"-0.000", u"Rs 0"},
        {"en", u"1e999999999999999999999", u"Rs 1e999999999999999999999"},
        {"en", u"1e400", u"Rs 1e400"},
        {"en", u"1.2.3", u"Rs 1.2.3"},
    };
    for (const Case &c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(testing::Message() << c.locale << " " << value.toStdString());
        Localized localized(c.locale);
        EXPECT_EQ(vorna::npr(&localized.page, value), QString::fromUtf16(c.expected));
    }
}

TEST(NprTest, OnlyNumbersThatAreNotFiniteAreShownPlainly)
{
    Localized english("en");
    EXPECT_EQ(vorna::npr(&english.page, std::numeric_limits<double>::quiet_NaN()), u"Rs nan");
    EXPECT_EQ(vorna::npr(&english.page, std::numeric_limits<double>::infinity()), u"Rs inf");
    const QString largest = vorna::npr(&english.page, std::numeric_limits<double>::max());
    // The digits are the shortest ones that identify the double, 17976931348623157, filled up with
    // zeros. The exact binary value would show other digits after 231,570.
    EXPECT_TRUE(largest.startsWith(u"Rs 179,769,313,486,231,570,000,")) << largest.toStdString();
    // The label and its space take 3 characters, and 309 digits need 102 commas, since 308 / 3 is
    // 102 in whole numbers.
    EXPECT_EQ(largest.size(), 3 + 309 + 102);  // 309 digits in groups of three
    // 1e300 has 301 digits, so 300 / 3 gives 100 commas.
    EXPECT_EQ(vorna::npr(&english.page, 1e300).count(u','), 100);
}

// The smallest qint64 has no positive counterpart, so code that negates first and then groups the
// digits would overflow on it. Hindi gets ASCII digits here: the Devanagari ones are expected for
// Nepali only.
TEST(FormatNumberTest, GroupsOfThreeInTheLanguagesDigits)
{
    struct Case
    {
        const char *locale;
        qint64 n;
        const char16_t *expected;
    };
    const Case cases[] = {
        {"en", 56789, u"56,789"},
        {"ne", 56789, u"५६,७८९"},
        {"ne", 1000000, u"१,०००,०००"},
        {"en", 0, u"0"},
        {"en", -1000, u"-1,000"},
        {"en", std::numeric_limits<qint64>::min(), u"-9,223,372,036,854,775,808"},
        {"hi", 1000, u"1,000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.n);
        Localized localized(c.locale);
        EXPECT_EQ(vorna::formatNumberBasedOnLocale(&localized.page, c.n),
                  QString::fromUtf16(c.expected));
    }
}

TEST(FormatTextTest, NepaliUpperEnglishLower)
{
    Localized english("en");
    // Both languages are alive at once, and the later one must not change what the English page
    // returns. The language thus belongs to a widget tree and not to the process.
    Localized nepali("ne");
    EXPECT_EQ(vorna::formatTextBasedOnLocale(&english.page, u"Kg LPG"_qs), u"kg lpg");
    EXPECT_EQ(vorna::formatTextBasedOnLocale(&nepali.page, u"Kg LPG"_qs), u"KG LPG");
    EXPECT_EQ(vorna::formatTextBasedOnLocale(&nepali.page, u"ग्यास"_qs), u"ग्यास");
}

// Minutes, hours and the first day begin exactly at their limit, but weeks, months and years begin
// only after 7, 30 and 365 days have been passed. Counts are cut to whole units: 30 days are 30 /
// 7 = 4 weeks, 365 days are 365 / 30 = 12 months, and 800 days are 2 years. A time in the future
// reads as just now.
TEST(TimeAgoTest, ThresholdsAndPlurals)
{
    using namespace std::chrono;
    struct Case
    {
        const char *locale;
        qint64 agoSeconds;
        const char16_t *expected;
    };
    constexpr qint64 day = 86400;
    const Case cases[] = {
        {"en", 0, u"just now"},
        {"en", 45, u"just now"},
        {"en", 59, u"just now"},
        {"en", 60, u"1 minute ago"},
        {"en", 119, u"1 minute ago"},
        {"en", 120, u"2 minutes ago"},
        {"en", 3599, u"59 minutes ago"},
        {"en", 3600, u"1 hour ago"},
        {"en", 3 * 3600, u"3 hours ago"},
        {"en", day - 1, u"23 hours ago"},
        {"en", day, u"1 day ago"},
        {"en", 7 * day, u"7 days ago"},
        {"en", 8 * day, u"1 week ago"},
        {"en", 14 * day, u"2 weeks ago"},
        {"en", 30 * day, u"4 weeks ago"},
        {"en", 31 * day, u"1 month ago"},
        {"en", 365 * day, u"12 months ago"},
        {"en", 366 * day, u"1 year ago"},
        {"en", 800 * day, u"2 years ago"},
        {"en", -10, u"just now"},
        {"en", -3 * day, u"just now"},
        {"ne", 3 * 3600, u"३ घण्टा अघि"},
        {"ne", 45, u"भर्खरै"},
    };
    const QDateTime now(QDate(2025, 3, 7), QTime(10, 0), Qt::UTC);
    vorna::test::FakeClock clock(now);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.agoSeconds);
        Localized localized(c.locale);
        EXPECT_EQ(vorna::timeAgo(&localized.page, now.addSecs(-c.agoSeconds)),
                  QString::fromUtf16(c.expected));
    }
}

// Rows sit on the edges of the hour bands, where an off-by-one would show. The last band wraps
// past midnight, so 22:00, 23:59 and 00:10 share one greeting, which ends before 01:00.
TEST(GreetingTest, ByTheLocalHour)
{
    struct Case
    {
        int hour;
        int minute;
        const char16_t *emoji;
        const char16_t *text;
    };
    const Case cases[] = {
        {0, 10, u"\U0001F30C", u"Burning the midnight oil?"},
        {1, 0, u"\U0001F989", u"Still awake? I'm here."},
        {3, 59, u"\U0001F989", u"Still awake? I'm here."},
        {4, 30, u"\U0001F303", u"You're up early... or very late."},
        {5, 0, u"\U0001F305", u"Hey, early bird."},
        {7, 59, u"\U0001F305", u"Hey, early bird."},
        {8, 0, u"\u2600\uFE0F", u"Good morning, sunshine."},
        {10, 0, u"\u2600\uFE0F", u"Good morning, sunshine."},
        {11, 0, u"\U0001F324\uFE0F", u"Morning! Ready for another round?"},
        {12, 0, u"\U0001F31E", u"Hi, afternoon adventurer."},
        {14, 59, u"\U0001F31E", u"Hi, afternoon adventurer."},
        {15, 0, u"\u2615", u"Hey, coffee break champion."},
        {16, 0, u"\u2615", u"Hey, coffee break champion."},
        {17, 0, u"\U0001F307", u"Good evening, winding down?"},
        {18, 0, u"\U0001F307", u"Good evening, winding down?"},
        {19, 0, u"\U0001F319", u"Hi, night owl."},
        {21, 0, u"\U0001F319", u"Hi, night owl."},
        {22, 0, u"\U0001F30C", u"Burning the midnight oil?"},
        {23, 59, u"\U0001F30C", u"Burning the midnight oil?"},
    };
    Localized english("en");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        // The hour is set in local time because the greeting follows the machine's own hour. A UTC
        // value would shift the bands on machines in other zones.
        vorna::test::FakeClock clock(
            QDateTime(QDate(2025, 3, 7), QTime(c.hour, c.minute), Qt::LocalTime));
        const auto [emoji, text] = vorna::greetingFor(&english.page);
        // Some emoji carry the selector U+FE0F after the symbol, and the comparison fails if it is
        // lost.
        EXPECT_EQ(emoji, QString::fromUtf16(c.emoji));
        EXPECT_EQ(text, QString::fromUtf16(c.text));
    }
}

}  // namespace
