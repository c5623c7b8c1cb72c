/*
 * Checks the path from a locale to the text on screen: a requested locale is resolved to a
 * supported one, its localizations are attached to a widget, and key functions called with a
 * widget below find them through its ancestors. Tests with expected texts in both languages keep
 * an English and a Nepali page mounted at once and ask both for the same key, so a text has to
 * follow the widget passed in. Number grouping and digit replacement are tested without widgets,
 * since they take the locale name directly. Expected values are mostly tables, and a trace names
 * the failing row where a loop sets one.
 */
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_ne.h"
#include "l10n/l10n.h"
#include "l10n/locale_number.h"
#include "l10n_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vorna::test::LocalizedPage;
namespace l10n = vorna::l10n;

// Hindi, French and the C locale are unsupported and must resolve to English, while a region such
// as NP or IN makes no difference to the result.
TEST(LocaleChoiceTest, OnlyTheLanguageCodeChoosesTheTexts)
{
    struct Case
    {
        const char *locale;
        bool supported;
        // For an unsupported locale this is the fallback: hi_IN is expected to show en.
        const char *shown;  // the localizations the app shows for it
    };
    const Case cases[] = {
        {"en", true, "en"},  {"en_US", true, "en"},  {"en_GB", true, "en"},
        {"ne", true, "ne"},  {"ne_NP", true, "ne"},  {"ne_IN", true, "ne"},
        {"hi", false, "en"}, {"hi_IN", false, "en"}, {"fr_FR", false, "en"},
        {"C", false, "en"},
    };
    const auto &delegate = vorna::AppLocalizationsDelegate::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(delegate.isSupported(locale), c.supported);
        // Resolving comes before loading because the fallback happens here; the test below shows
        // that a direct lookup of an unsupported locale throws.
        const QLocale resolved = vorna::resolveSupportedLocale(locale);
        EXPECT_TRUE(delegate.isSupported(resolved));
        const auto localizations = delegate.load(resolved);
        // A fatal check, as the next line dereferences the pointer. It leaves the whole test, so
        // later rows are not tried.
        ASSERT_TRUE(localizations);
        EXPECT_EQ(localizations->localeName(), QString::fromLatin1(c.shown));
        // The direct lookup skips the fallback and throws for the other rows, so it is compared
        // for supported locales alone.
        if (c.supported) {
            EXPECT_EQ(vorna::lookupAppLocalizations(locale)->localeName(), c.shown);
        }
    }
    EXPECT_FALSE(delegate.shouldReload(delegate));
    // Fatal as well, because the two lines below index the list. They also fix its order, English
    // first.
    ASSERT_EQ(vorna::supportedLocales().size(), 2);
    EXPECT_EQ(vorna::supportedLocales()[0].language(), QLocale::English);
    EXPECT_EQ(vorna::supportedLocales()[1].language(), QLocale::Nepali);
}

TEST(LocaleChoiceTest, NepaliWithARegionShowsNepaliAndHindiShowsEnglish)
{
    // The parent is declared before its child so that the child is destroyed first and detaches
    // itself. In the other order the parent would delete a widget that lives on the stack.
    QWidget root;
    QWidget page(&root);
    vorna::applyLocale(&root, QLocale(QStringLiteral("ne_NP")));
    EXPECT_EQ(l10n::somethingWentWrong(&page), u"केहि गल्ती भयो। कृपया पुन: प्रयास गर्नुहोस्।");
    // Checks the concrete class in addition to the text, so a Nepali sentence served by another
    // class would not pass.
    EXPECT_NE(dynamic_cast<const vorna::AppLocalizationsNe *>(vorna::AppLocalizations::of(&page)),
              nullptr);
    // A second call on the same root has to replace the first language for widgets that already
    // exist. Hindi is written in the same script as Nepali, yet it must still fall back to
    // English.
    vorna::applyLocale(&root, QLocale(QStringLiteral("hi")));
    EXPECT_EQ(l10n::somethingWentWrong(&page), u"Something went wrong. Please try again.");
    EXPECT_NE(dynamic_cast<const vorna::AppLocalizationsEn *>(vorna::AppLocalizations::of(&page)),
              nullptr);
}

TEST(LocaleChoiceTest, AnUnsupportedLocaleIsAnErrorThatNamesIt)
{
    // The message names the locale in hyphenated form, so fr_CA is expected as "fr-CA". The
    // closing quote is part of the expectation, so hi must not be reported as hi-IN.
    for (const auto &[locale, shown] :
         {std::pair{"hi", "\"hi\""}, std::pair{"fr_CA", "\"fr-CA\""}}) {
        try {
            vorna::lookupAppLocalizations(QLocale(QString::fromLatin1(locale)));
            // Reached when the lookup returns instead of throwing, which would otherwise let the
            // test pass unnoticed.
            ADD_FAILURE() << locale << " loaded";
        } catch (const std::invalid_argument &error) {
            const std::string expected =
                std::string("AppLocalizations.delegate failed to load unsupported locale ") + shown;
            // Compares just the beginning, leaving the rest of the message free to change. A
            // message shorter than the expected text gives a shorter substring and fails normally.
            EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
        }
    }
}

TEST(AppLocalizationsTest, OfFindsTheNearestScopeOrNothing)
{
    QWidget orphan;
    EXPECT_EQ(vorna::AppLocalizations::of(&orphan), nullptr);

    LocalizedPage english("en");
    // A second scope inside the English page: the label below it must get Nepali from the nearer
    // scope, while the page above keeps English.
    QWidget nested(english.page);
    QWidget *label = new QWidget(&nested);
    vorna::applyLocalizations(&nested, vorna::lookupAppLocalizations(QLocale(QLocale::Nepali)));
    EXPECT_EQ(vorna::AppLocalizations::of(label)->localeName(), u"ne");
    EXPECT_EQ(vorna::AppLocalizations::of(english.page)->localeName(), u"en");
}

TEST(AppLocalizationsDeathTest, AKeyFunctionWithoutLocalizationsAboveIsAProgrammingError)
{
    // The threadsafe style runs the test binary again for the dying child instead of continuing
    // from a bare fork, which matters when the process may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QWidget orphan;
    // Where the lookup itself returns null for an orphan, a key function must end the process. The
    // text is a pattern matched against what the child writes to stderr.
    EXPECT_DEATH(l10n::logout(&orphan), "No localizations are provided above the widget");
}

// Texts with arguments, each case in both languages.
struct ArgCase
{
    const char *what;
    // A plain function pointer, so the lambdas in the tables cannot capture; each one carries its
    // arguments as constants.
    QString (*text)(const QWidget *);
    const char16_t *english;
    const char16_t *nepali;
};

// English uses the singular for exactly 1, so 0, -1 and 21 all take the plural. In lentHomeSub
// each count picks its own form, and Nepali puts the customers before the cylinders. Plain
// integers keep Latin digits without grouping, as in 12345, whereas settleSummary groups 1234 and
// writes it as १,२३४ in Nepali. The last row passes text that looks like placeholders and markup,
// which must come out untouched.
const ArgCase argCases[] = {
    {"counterItems 1", [](const QWidget *c) { return l10n::counterItems(c, 1); }, u"1 item",
     u"1 वटा"},
    {"counterItems 0", [](const QWidget *c) { return l10n::counterItems(c, 0); }, u"0 items",
     u"0 वटा"},
    {"counterItems -1", [](const QWidget *c) { return l10n::counterItems(c, -1); }, u"-1 items",
     u"-1 वटा"},
    {"counterItems 21", [](const QWidget *c) { return l10n::counterItems(c, 21); }, u"21 items",
     u"21 वटा"},
    {"counterLendBtn 1", [](const QWidget *c) { return l10n::counterLendBtn(c, 1); },
     u"Lend 1 cylinder", u"1 सिलिन्डर धरौटीमा दिनुहोस्"},
    {"counterLentLine 2",
     [](const QWidget *c) { return l10n::counterLentLine(c, 2, QStringLiteral("Rs 3,000")); },
     u"2 cylinders out · deposit Rs 3,000", u"2 सिलिन्डर बाहिर · धरौटी Rs 3,000"},
    {"lentHomeSub 1 3",
     [](const QWidget *c) { return l10n::lentHomeSub(c, 1, 3, QStringLiteral("Rs 500")); },
     u"1 cylinder with 3 customers · Rs 500 deposit held", u"3 ग्राहकसँग 1 सिलिन्डर · Rs 500 धरौटी"},
    {"lentHomeSub 4 1",
     [](const QWidget *c) { return l10n::lentHomeSub(c, 4, 1, QStringLiteral("Rs 9")); },
     u"4 cylinders with 1 customer · Rs 9 deposit held", u"1 ग्राहकसँग 4 सिलिन्डर · Rs 9 धरौटी"},
    {"notifSwitchRoleMsg",
     [](const QWidget *c) { return l10n::notifSwitchRoleMsg(c, QStringLiteral("Dealer")); },
     u"This is for your Dealer role. Switch to Dealer to open it.",
     u"यो तपाईंको Dealer भूमिकाका लागि हो। खोल्न Dealer मा बदल्नुहोस्।"},
    {"signedInAs", [](const QWidget *c) { return l10n::signedInAs(c, QStringLiteral("Sita")); },
     u"Signed in as Sita", u"Sita को रूपमा साइन इन गरिएको"},
    {"stockPendingCount 5", [](const QWidget *c) { return l10n::stockPendingCount(c, 5); },
     u"1 / 5", u"1 / 5"},
    {"stockPendingCount 12345 (no grouping)",
     [](const QWidget *c) { return l10n::stockPendingCount(c, 12345); }, u"1 / 12345",
     u"1 / 12345"},
    {"stockPendingCount -3", [](const QWidget *c) { return l10n::stockPendingCount(c, -3); },
     u"1 / -3", u"1 / -3"},
    {"appLockTooManyAttempts 30",
     [](const QWidget *c) { return l10n::appLockTooManyAttempts(c, 30); },
     u"Too many attempts. Try again in 30s.", u"धेरै गलत प्रयासहरू भए। 30 सेकेन्ड पछि फेरि प्रयास गर्नुहोस्।"},
    {"settleSummary (the key's own number format)",
     [](const QWidget *c) { return l10n::settleSummary(c, QStringLiteral("Ram"), 1234, 56789); },
     u"Settle 1,234 order(s) with Ram for Rs 56,789?",
     u"Ram सँग १,२३४ अर्डर(हरू) रु. ५६,७८९ मा मिलान गर्ने?"},
    {"text arguments are inserted unchanged",
     [](const QWidget *c) { return l10n::signedInAs(c, QStringLiteral("{1} %1 <b>")); },
     u"Signed in as {1} %1 <b>", u"{1} %1 <b> को रूपमा साइन इन गरिएको"},
};

TEST(AppLocalizationsTest, TextsWithArguments)
{
    LocalizedPage english("en");
    LocalizedPage nepali("ne");
    for (const ArgCase &c : argCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text(english.page), QString::fromUtf16(c.english));
        EXPECT_EQ(c.text(nepali.page), QString::fromUtf16(c.nepali));
    }
}

TEST(AppLocalizationsTest, OneTextForBothLanguagesAndTheListKey)
{
    LocalizedPage english("en");
    LocalizedPage nepali("ne");
    // The function addresses are taken directly, which works because these keys need no argument
    // besides the widget.
    const std::pair<QString (*)(const QWidget *), const char16_t *> same[] = {
        {&l10n::adminRewardVideoUrlLbl, u"YouTube URL (EN)"},
        {&l10n::envConfigIp, u"IP"},
        {&l10n::calcModeEmi, u"EMI"},
        {&l10n::adminContentStatusNone, u"—"},
        {&l10n::sysHealthSms, u"OTP SMS (Sparrow)"},
        {&l10n::ledgerSendWhatsapp, u"WhatsApp"},
        {&l10n::ledgerSendSms, u"SMS"},
        {&l10n::customerPhoneHint, u"98XXXXXXXX"},
    };
    for (const auto &[text, expected] : same) {
        EXPECT_EQ(text(english.page), QString::fromUtf16(expected));
        EXPECT_EQ(text(nepali.page), QString::fromUtf16(expected));
    }
    // The address itself is not spelled out here; it has to be equal in both languages and contain
    // an at sign.
    EXPECT_EQ(l10n::emailPh(english.page), l10n::emailPh(nepali.page));
    EXPECT_TRUE(l10n::emailPh(english.page).contains(u'@'));
    // Separate keys that must read the same in Nepali, so changing one text means changing the
    // other.
    EXPECT_EQ(l10n::half(nepali.page), l10n::stockHalfLbl(nepali.page));
    EXPECT_EQ(l10n::counterNewCyl(nepali.page), l10n::lineNewCylinder(nepali.page));

    // The list key returns several texts at once, and the comparison covers their order and number
    // too.
    EXPECT_EQ(
        l10n::splashTaglines(english.page),
        QStringList({QStringLiteral("Gas, delivered fast"), QStringLiteral("Never run out again"),
                     QStringLiteral("Trusted local dealers")}));
    EXPECT_EQ(
        l10n::splashTaglines(nepali.page),
        QStringList({QStringLiteral("छिटो ग्यास डेलिभरी"), QStringLiteral("फेरि कहिल्यै ग्यास सकिँदैन"),
                     QStringLiteral("भरपर्दो स्थानीय डिलरहरू")}));
}

// Texts that feature screens show without a key of the catalogue's own.
TEST(AppLocalizationsTest, FeatureScreenTextsInBothLanguages)
{
    const ArgCase cases[] = {
        {"dealerActionMarkPaidBtn",
         [](const QWidget *c) { return l10n::dealerActionMarkPaidBtn(c); }, u"Mark Paid",
         u"भुक्तानी भएको चिन्ह लगाउनुहोस्"},
        {"nocMissingContactHint", [](const QWidget *c) { return l10n::nocMissingContactHint(c); },
         u"Name or phone missing: fill it in by hand on the printout.",
         u"नाम वा फोन छैन: छापिएको कागजमा हातले भर्नुहोस्।"},
        {"whichCylinderBackRowLbl 12 (Latin digits)",
         [](const QWidget *c) { return l10n::whichCylinderBackRowLbl(c, 12); }, u"Cylinder 12",
         u"सिलिन्डर 12"},
        {"tvDisplayLastSeenLbl",
         [](const QWidget *c) {
             // The time arrives already formatted, so the Nepali text shows it with its English
             // month and Latin digits.
             return l10n::tvDisplayLastSeenLbl(c, QStringLiteral("Mar 5 3:07 PM"));
         },
         u"Last seen Mar 5 3:07 PM", u"अन्तिम पटक Mar 5 3:07 PM"},
        {"receiptTicketLbl (one text for both)",
         [](const QWidget *c) { return l10n::receiptTicketLbl(c, QStringLiteral("T-42")); },
         u"Receipt #T-42", u"Receipt #T-42"},
        {"languageScreenNepaliLbl (one text for both)",
         [](const QWidget *c) { return l10n::languageScreenNepaliLbl(c); }, u"नेपाली", u"नेपाली"},
        {"shareLocNoticeTitle", [](const QWidget *c) { return l10n::shareLocNoticeTitle(c); },
         u"Vorna is sharing your location", u"Vorna ले तपाईंको लोकेसन साझा गर्दैछ"},
    };
    LocalizedPage english("en");
    LocalizedPage nepali("ne");
    for (const ArgCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text(english.page), QString::fromUtf16(c.english));
        EXPECT_EQ(c.text(nepali.page), QString::fromUtf16(c.nepali));
    }
}

// Nepali gets its own digits but the same groups of three, so 1000000 is १,०००,००० and not the
// South Asian १०,००,०००. The minus sign stays the ASCII one.
TEST(LocaleNumberTest, GroupsOfThreeInTheLocalesDigits)
{
    struct Case
    {
        qint64 value;
        const char16_t *english;
        const char16_t *nepali;
    };
    // 999 and 1000 sit on either side of the first separator. The smallest qint64 is included
    // because its magnitude does not fit in a qint64, so negating the value before formatting
    // would overflow.
    const Case cases[] = {
        {0, u"0", u"०"},
        {999, u"999", u"९९९"},
        {1000, u"1,000", u"१,०००"},
        {56789, u"56,789", u"५६,७८९"},
        {1000000, u"1,000,000", u"१,०००,०००"},
        {-1234, u"-1,234", u"-१,२३४"},
        {std::numeric_limits<qint64>::min(), u"-9,223,372,036,854,775,808",
         u"-९,२२३,३७२,०३६,८५४,७७५,८०८"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(vorna::groupedLocaleNumber(c.value, u"en"), QString::fromUtf16(c.english));
        EXPECT_EQ(vorna::groupedLocaleNumber(c.value, u"ne"), QString::fromUtf16(c.nepali));
    }
}

TEST(LocaleDigits, OnlyAsciiDigitsChangeAndOnlyForNepali)
{
    // Colons, slashes, spaces and letters stay in place, and a digit that is already Nepali is
    // kept: a9z ० becomes a९z ०.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"00:59", u"००:५९"}, {u"1 / 4", u"१ / ४"}, {u"4/6", u"४/६"},
        {u"", u""},           {u"a9z ०", u"a९z ०"},
    };
    for (const auto &[text, nepali] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        // For English the input comes back as it was, including the Nepali digit in the last row,
        // so nothing is converted back to Latin.
        EXPECT_EQ(vorna::localeDigits(QString::fromUtf16(text), u"en"), QString::fromUtf16(text));
        EXPECT_EQ(vorna::localeDigits(QString::fromUtf16(text), u"ne"), QString::fromUtf16(nepali));
    }
}

}  // namespace
