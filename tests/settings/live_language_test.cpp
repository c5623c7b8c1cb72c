// The reference pages relabel on a live language change by the keys their texts were given:
// what an open page shows after the change is what the same page shows when opened in that
// language, and going back restores every text.
#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "l10n_test_support.h"
#include "shown_texts.h"

#include <any>

namespace vorna::test {
namespace {

class LiveLanguageTest : public AppFixture
{
};

TEST_F(LiveLanguageTest, AnOpenPageShowsWhatAPageOpenedInTheNewLanguageShows)
{
    const struct
    {
        const char *location;
        std::any extra;
        const char *key;  // one text the page shows
    } cases[] = {
        {"/LanguagePage", true, "languageScreenSubtitle"},
        {"/AppearancePage", {}, "colorPalette"},
        {"/AccessibilityPage", {}, "boldTextHint"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.location);
        AppRootStandIn root;
        const QString location = QString::fromLatin1(testCase.location);
        root.open(location, testCase.extra);
        QWidget *open = root.navigator->currentPage();
        ASSERT_NE(open, nullptr);
        const QStringList english = shownTexts(open);
        EXPECT_TRUE(english.contains(catalogueText("en", testCase.key)))
            << english.join(u'|').toStdString();

        root.language->changeLanguage(QLocale(QStringLiteral("ne")));
        AppRootStandIn::settle();
        const QStringList nepali = shownTexts(open);
        EXPECT_TRUE(nepali.contains(catalogueText("ne", testCase.key)))
            << nepali.join(u'|').toStdString();
        root.open(location, testCase.extra);
        ASSERT_NE(root.navigator->currentPage(), open);
        EXPECT_EQ(nepali, shownTexts(root.navigator->currentPage()));

        root.language->changeLanguage(QLocale(QStringLiteral("en")));
        AppRootStandIn::settle();
        EXPECT_EQ(shownTexts(open), english);
    }
}

}  // namespace
}  // namespace vorna::test
