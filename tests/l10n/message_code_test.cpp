/*
 * Checks that messageCode turns a code into the text of a catalogue key, in the language of the
 * widget it is given. One test walks the whole table of code and key pairs, the other pins chosen
 * pairs, the fallback text and some exact wordings. Most expected texts come from the catalogue
 * files, so the mapping is tested apart from the wording.
 */
#include "core/network/message_code.h"
#include "l10n/l10n.h"
#include "l10n_test_support.h"

#include <gtest/gtest.h>

namespace {

using vorna::messageCode;
using vorna::test::LocalizedPage;

TEST(MessageCodeTest, EveryCodeShowsItsKeysTextInBothLanguages)
{
    const auto rows = vorna::test::readJsonFile(VORNA_L10N_DATA_DIR "/error_codes.json");
    // Pins the size of the table; without it an empty table would pass, as the loop below would
    // check nothing.
    ASSERT_EQ(rows.size(), 216u);
    for (const char *locale : {"en", "ne"}) {
        LocalizedPage mounted(locale);
        for (const auto &row : rows) {
            const QString code = QString::fromStdString(row.at(0).get<std::string>());
            const std::string key = row.at(1).get<std::string>();
            EXPECT_EQ(messageCode(code, mounted.page), vorna::test::catalogueText(locale, key))
                << locale << " " << code.toStdString();
        }
    }
}

TEST(MessageCodeTest, CodesAndTheirTexts)
{
    struct Case
    {
        const char16_t *code;
        const char *key;  // whose text the code shows
    };
    // Several codes may lead to one key, as the three that show avatarNotFoundMsg do. The near
    // misses of notFound differ by one letter, by case or by a space at either end.
    const Case cases[] = {
        {u"networkError", "networkError"},
        {u"notFound", "notFound"},
        {u"phoneNumberNotNepal", "phoneMustBeNepal"},
        {u"emailInvalid", "pleaseEnterValidEmail"},
        {u"avatarNotFound", "avatarNotFoundMsg"},
        {u"dealerLogoNotFound", "avatarNotFoundMsg"},
        {u"addressPhotoNotFound", "avatarNotFoundMsg"},
        {u"refreshTokenReused", "refreshTokenExpired"},
        {u"legalRoleNotHeld", "forbiddenMsg"},
        {u"idempotencyKeyRequired", "somethingWentWrong"},
        // Anything else: exact, case-sensitive, untrimmed.
        {u"", "somethingWentWrong"},
        {u"unknown", "somethingWentWrong"},
        {u"NotFound", "somethingWentWrong"},
        {u"notfound", "somethingWentWrong"},
        {u"NOTFOUND", "somethingWentWrong"},
        {u" notFound", "somethingWentWrong"},
        {u"notFound ", "somethingWentWrong"},
        {u"notFoun", "somethingWentWrong"},
        {u"notFoundX", "somethingWentWrong"},
        {u"aaa", "somethingWentWrong"},
        {u"zzz", "somethingWentWrong"},
        {u"Couldn't reach the server", "somethingWentWrong"},
    };
    // Both pages exist at once, so a lookup that kept one language for the whole process would
    // fail on one of them.
    LocalizedPage english("en");
    LocalizedPage nepali("ne");
    for (const Case &c : cases) {
        const QString code = QString::fromUtf16(c.code);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(messageCode(code, english.page), vorna::test::catalogueText("en", c.key));
        EXPECT_EQ(messageCode(code, nepali.page), vorna::test::catalogueText("ne", c.key));
    }
    // These literals pin the wording itself, which the comparisons above would let change along
    // with the catalogue.
    EXPECT_EQ(messageCode(u"networkError", english.page),
              u"Couldn't reach the server. Check your connection and try again.");
    EXPECT_EQ(messageCode(u"networkError", nepali.page),
              u"सर्भरसम्म पुग्न सकिएन। कृपया आफ्नो इन्टरनेट जडान जाँच गरी फेरि प्रयास गर्नुहोस्।");
    EXPECT_EQ(messageCode(u"unknown", nepali.page), u"केहि गल्ती भयो। कृपया पुन: प्रयास गर्नुहोस्।");
}

}  // namespace
