/*
 * Checks the rules for phone numbers, emails, web addresses and names, first as plain functions
 * and then as form validators. The plain functions return a yes or no, or a normalised number. The
 * validators take a widget as well, return a message in its language when the text is refused, and
 * return no value when it is accepted. Tables put accepted and refused texts side by side, so that
 * each rule has an example on either side of its limit.
 */
#include "core/format/form_validator.h"
#include "core/utils/valid.h"
#include "l10n/localizations_scope.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Spaces and hyphens are dropped, then leading zeros and the country code 977, and what remains
// must be ten digits starting with 97, 98 or 99. For example, 00977-9812345678 loses its zeros to
// become 9779812345678, and then the 977, which leaves 9812345678. Prefixes go only while the
// number is longer than ten digits, so 0981234567 keeps its zero and is refused.
TEST(NepalMobileTest, Normalisation)
{
    struct Case
    {
        const char16_t *text;
        const char16_t *expected;  // null: none
    };
    const Case cases[] = {
        {u"9812345678", u"9812345678"},
        {u"+977 9812345678", u"9812345678"},
        {u"09812345678", u"9812345678"},
        {u"00977-9812345678", u"9812345678"},
        {u"981 234 5678", u"9812345678"},
        {u" 98-1234-5678 ", u"9812345678"},
        {u"9712345678", u"9712345678"},
        {u"9912345678", u"9912345678"},
        {u"0009812345678", u"9812345678"},
        {u"9612345678", nullptr},    // wrong prefix
        {u"981234567", nullptr},     // nine digits
        {u"0981234567", nullptr},    // not longer than ten, so the zero stays
        {u"977981234567", nullptr},  // 977 and nine digits
        {u"97798123456789", nullptr},
        {u"98123456789", nullptr},  // eleven digits
        {u"", nullptr},
        {u"   ", nullptr},
        {u"abc", nullptr},
        // Typed with Devanagari digits, in whole or in part: the number comes back in ASCII.
        {u"९८४१२३४५६७", u"9841234567"},
        {u"+९७७ ९८४१२३४५६७", u"9841234567"},
        {u"०९८४१२३४५६७", u"9841234567"},
        {u"98४१२३४५६७", u"9841234567"},
        {u"९६४१२३४५६७", nullptr},
        {u"९८४१२३४५६", nullptr},
        {u"٩٨٤١٢٣٤٥٦٧", nullptr},  // Arabic-Indic digits are not Nepali input
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const std::optional<QString> normalised = vorna::tryNormalizeNepalMobile(text);
        // No result is std::nullopt, which is not equal to an empty string, so a null pointer
        // needs its own branch and cannot go through fromUtf16.
        if (c.expected) {
            EXPECT_EQ(normalised, QString::fromUtf16(c.expected));
        } else {
            EXPECT_EQ(normalised, std::nullopt);
        }
        // The yes or no function must agree with the normaliser on every row.
        EXPECT_EQ(vorna::isNepalMobileNumber(text), c.expected != nullptr);
    }
}

struct PatternCase
{
    const char16_t *text;
    bool valid;
};

// Runs one table against one check. The check is a plain function pointer, so the same helper
// serves emails, web addresses and names, and a failure names the text that caused it.
void checkPattern(bool (*check)(const QString &), std::initializer_list<PatternCase> cases)
{
    for (const PatternCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(check(text), c.valid);
    }
}

// Only the digits change: letters, commas, points and the Nepali currency label stay as they are,
// and text without Devanagari digits comes back the same.
TEST(DigitsTest, DevanagariDigitsBecomeAscii)
{
    EXPECT_EQ(vorna::toAsciiDigits(u"०१२३४५६७८९"_qs), u"0123456789");
    EXPECT_EQ(vorna::toAsciiDigits(u"रु १,२५०.५०"_qs), u"रु 1,250.50");
    EXPECT_EQ(vorna::toAsciiDigits(u"OTP ४८२१"_qs), u"OTP 4821");
    EXPECT_EQ(vorna::toAsciiDigits(u"abc 123"_qs), u"abc 123");
}

TEST(PatternTest, Email)
{
    // The usual forms of RFC 5322 addresses: a dot-atom before the "@", a domain of
    // hyphenated labels after it.
    checkPattern(vorna::isValidEmail, {
                                          {u"ram@example.com", true},
                                          {u"ram.thapa@example.com", true},
                                          {u"ram@example.c", true},
                                          {u"ram@mail.example.com", true},
                                          {u"Ram@Example.COM", true},
                                          {u"first_last@example.com", true},
                                          {u"a+b@gmail.com", true},
                                          {u"info@my-dealer.com.np", true},
                                          {u"o'brien@example.ie", true},
                                          {u"user-name@sub.domain.org", true},
                                          {u"x@a--b.np", true},
                                          {u"a!#$%&*/=?^`{|}~@example.com", true},
                                          {u"9841234567@ntc.net.np", true},
                                          {u".@x.co", false},
                                          {u".ram@example.com", false},
                                          {u"ram.@example.com", false},
                                          {u"ram..thapa@example.com", false},
                                          {u"ram@example.com!!", false},
                                          {u"ram@example.com.", false},
                                          {u"ram@.example.com", false},
                                          {u"ram@example..com", false},
                                          {u"ram@-dealer.com", false},
                                          {u"ram@dealer-.com", false},
                                          {u"ram@example", false},
                                          {u"ram@192.168.0.1", false},
                                          {u"@example.com", false},
                                          {u"ram@", false},
                                          {u"ram", false},
                                          {u"ram@@example.com", false},
                                          {u"ram@exa mple.com", false},
                                          {u"ram thapa@example.com", false},
                                          {u" ram@example.com", false},
                                          {u"ram@example.com ", false},
                                          {u"ram@example.com\n", false},
                                          {u"\"ram\"@example.com", false},
                                          {u"राम@example.com", false},
                                          {u"ram@ex_ample.com", false},
                                          {u"", false},
                                      });
}

TEST(PatternTest, EmailOfAHugeTextIsDecidedQuickly)
{
    // Parts that could match one text in many ways would take minutes on this.
    const QString label = QString(20000, u'a') + QString(20000, u'-');
    // The first label ends in a hyphen, so the address is wrong, but only after 40,000 characters
    // that a backtracking pattern could divide between letters and hyphens in very many ways.
    EXPECT_FALSE(vorna::isValidEmail(u"ram@" + label + u".x-"));
    // The long first part is fine by itself. The refusal comes from the domain x, which has no
    // dot.
    EXPECT_FALSE(vorna::isValidEmail(QString(40000, u'a') + u"@x"));
}

TEST(PatternTest, Url)
{
    checkPattern(vorna::isValidUrl, {
                                        {u"example.com", true},
                                        {u"example.com/path?q=1&x=2", true},
                                        {u"my-shop.example.co.np", true},
                                        {u"https://example.com", false},
                                        {u"localhost", false},
                                        {u"", false},
                                        {u"example.", false},
                                    });
}

// A name is made of words parted by single spaces, with letters and their combining marks only.
// Devanagari vowel signs are marks and not letters, so a pattern that accepts letters alone would
// refuse राम. A mark must follow a letter, hence it cannot start a word. One letter is too short
// as a whole name but may stand inside a longer one, as in Ram B Thapa.
TEST(PatternTest, Name)
{
    checkPattern(vorna::isValidName, {
                                         {u"Ram", true},
                                         {u"Om", true},
                                         {u"Ram Bahadur Thapa", true},
                                         {u"Ram Bahadur Thapa Magar", true},
                                         {u"Ram B Thapa", true},
                                         {u"Ram ", true},  // the next word is being typed
                                         {u"राम", true},
                                         {u"ओम", true},
                                         {u"राम बहादुर", true},
                                         {u"सीता कुमारी श्रेष्ठ", true},
                                         {u"श्रीकृष्णप्रसाद", true},  // longer than sixteen
                                         {u"ज्ञानेन्द्र", true},
                                         {u"र\u200D्या", true},  // a joiner inside a word
                                         {u"Ram बहादुर", true},
                                         {u"R", false},
                                         {u"र", false},
                                         {u"R2m", false},
                                         {u"Ram123", false},
                                         {u"Ram Thapa 2", false},
                                         {u"राम१", false},
                                         {u"राम।", false},
                                         {u"Ram!", false},
                                         {u"Ram-Thapa", false},
                                         {u"Ram.", false},
                                         {u"Ram  Thapa", false},
                                         {u" Ram", false},
                                         {u"ा राम", false},  // a mark cannot begin a word
                                         {u"Ram\n", false},
                                         {u"\U0001F600 Ram", false},
                                         {u"", false},
                                     });
}

// Four validators test for empty text without trimming, so a field of spaces gets the message for
// wrong input. Only requiredValidator ignores white space and calls such a field missing. A null
// QString, as from a field never filled, is treated like an empty one.
TEST(FormValidatorTest, MessagesOfEachValidator)
{
    QWidget root;
    QWidget page(&root);
    vorna::applyLocale(&root, QLocale(QStringLiteral("en")));
    using Validator = std::optional<QString> (*)(const QWidget *, const QString &);
    struct Case
    {
        // All five validators share this signature, which lets one table call them through a
        // pointer.
        Validator validator;
        QString text;
        const char16_t *message;  // null: accepted
    };
    // The text @example.com is 12 characters long, so 242 letters bring the address to exactly
    // 254, the longest accepted. The part before the @ has no shorter limit of its own.
    const QString local254 = QString(254 - 12, u'a') + u"@example.com";
    const QString local255 = u'a' + local254;
    // The length rows work the same way: example.com/ is 12 characters, so the web addresses are
    // 1000 and 1001 long, and Ram plus 97 or 98 letters makes names of 100 and 101. The first of
    // each pair passes and the second is refused.
    const Case cases[] = {
        {vorna::phoneValidator, QString(), u"Phone number is required"},
        {vorna::phoneValidator, u""_qs, u"Phone number is required"},
        {vorna::phoneValidator, u"  "_qs,
         u"Please enter a valid Nepal mobile number (10 digits, starting with 97, 98 or 99)."},
        {vorna::phoneValidator, u"9612345678"_qs,
         u"Please enter a valid Nepal mobile number (10 digits, starting with 97, 98 or 99)."},
        {vorna::phoneValidator, u"+977 9812345678"_qs, nullptr},
        {vorna::phoneValidator, u"९८४१२३४५६७"_qs, nullptr},
        {vorna::urlValidator, u""_qs, u"url is required"},
        {vorna::urlValidator, u" "_qs, u"Enter example.com"},
        {vorna::urlValidator, u"https://example.com"_qs, u"Enter example.com"},
        {vorna::urlValidator, u"example.com"_qs, nullptr},
        {vorna::urlValidator, u"example.com/" + QString(1000 - 12, u'a'), nullptr},
        {vorna::urlValidator, u"example.com/" + QString(1001 - 12, u'a'), u"Enter example.com"},
        {vorna::emailValidator, u""_qs, u"Email is required"},
        {vorna::emailValidator, u" "_qs, u"Enter valid email with @ and ."},
        {vorna::emailValidator, u"ram@example"_qs, u"Enter valid email with @ and ."},
        {vorna::emailValidator, u"a+b@gmail.com"_qs, nullptr},
        {vorna::emailValidator, u".@x.co"_qs, u"Enter valid email with @ and ."},
        {vorna::emailValidator, local254, nullptr},
        {vorna::emailValidator, local255, u"Enter valid email with @ and ."},
        {vorna::nameValidator, u""_qs, u"This field is required"},
        {vorna::nameValidator, u"   "_qs, u"Enter Letters only."},
        {vorna::nameValidator, u"R"_qs, u"Enter Letters only."},
        {vorna::nameValidator, u"Om"_qs, nullptr},
        {vorna::nameValidator, u"राम बहादुर"_qs, nullptr},
        {vorna::nameValidator, u"Ram9"_qs, u"Enter Letters only."},
        {vorna::nameValidator, u"Ram Thapa"_qs, nullptr},
        {vorna::nameValidator, u"Ram" + QString(97, u'x'), nullptr},
        {vorna::nameValidator, u"Ram" + QString(98, u'x'), u"Enter Letters only."},
        {vorna::requiredValidator, QString(), u"This field is required"},
        {vorna::requiredValidator, u""_qs, u"This field is required"},
        {vorna::requiredValidator, u"  \t "_qs, u"This field is required"},
        {vorna::requiredValidator, u" x "_qs, nullptr},
    };
    for (const Case &c : cases) {
        // Cut to 40 characters, since some rows hold up to 1001 and would flood the failure
        // message.
        SCOPED_TRACE(c.text.left(40).toStdString());
        const std::optional<QString> message = c.validator(&page, c.text);
        if (c.message) {
            EXPECT_EQ(message, QString::fromUtf16(c.message));
        } else {
            EXPECT_EQ(message, std::nullopt);
        }
    }
    // The same page now answers in Nepali, so the language must be looked up at each call and not
    // kept from the first one.
    vorna::applyLocale(&root, QLocale(QStringLiteral("ne")));
    EXPECT_EQ(vorna::requiredValidator(&page, QString()), u"यो क्षेत्र आवश्यक छ");
}

}  // namespace
