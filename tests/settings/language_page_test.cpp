// The language page driven as a user drives it, over the real holder and repository
// against the fake server.
#include "features/language/presentation/language_page.h"
#include "features/language/presentation/widgets/language_back_button.h"
#include "features/language/presentation/widgets/language_pill.h"

#include "core/navigation/route_error_page.h"
#include "l10n/localizations_scope.h"

#include "app_root_stand_in.h"
#include "l10n_test_support.h"
#include "legacy_api_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

class LanguagePageTest : public LegacyApiTest
{
protected:
    LanguagePageTest()
    {
        m_server.on("POST", route("updatepreferredlocale"), ScriptedResponse::json(200, "{}"));
    }

    // Gives null when another kind of page is on top. Tests call it again after navigating,
    // because the page they had before may be gone.
    LanguagePage *page() const
    {
        return qobject_cast<LanguagePage *>(m_root->navigator->currentPage());
    }
    int posts() const { return m_server.requestCount("POST", route("updatepreferredlocale")); }
    void signInLegacy()
    {
        LegacyApiTest::signInLegacy(legacyJwt(m_clock, 600), legacyJwt(m_clock, 3600));
    }

    // Held by pointer so that a test can destroy the root and build another over the same store.
    // As a member of the derived class it is built after the base fixture's fakes and destroyed
    // before them.
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(LanguagePageTest, OnFirstStartEnglishIsPickedAndTheEntryPageHasNoBackButton)
{
    // Opened without the extra argument, the page takes itself for the entry page; the tests that
    // pass true get the settings variant.
    m_root->open(QStringLiteral("/LanguagePage"));
    ASSERT_NE(page(), nullptr);
    EXPECT_FALSE(page()->fromSettings());
    EXPECT_EQ(page()->picked(), LanguagePage::Lang::en);
    EXPECT_TRUE(page()->englishPill()->isPicked());
    EXPECT_FALSE(page()->nepaliPill()->isPicked());
    // The button is not created at all here, so code that uses backButton() has to allow for null.
    EXPECT_EQ(page()->backButton(), nullptr);
    EXPECT_EQ(page()->subtitle()->text(), catalogueText("en", "languageScreenSubtitle"));
    // The labels read the same in both languages.
    EXPECT_EQ(page()->englishPill()->label(), u"ENGLISH");
    EXPECT_EQ(page()->nepaliPill()->label(), u"नेपाली");
}

TEST_F(LanguagePageTest, PickingOnTheEntryPageGoesOnBySignInOrRoleWithoutReportingOffline)
{
    // The order of the rows matters: the onboarded flag is set for the second and never taken
    // back, so the first run has to come first.
    const struct
    {
        const char *name;
        bool onboarded;
        const char *next;
    } cases[] = {
        {"first run", false, "/RolePage"},
        {"onboarding done", true, "/AuthMethodsPage"},
    };
    // With a legacy session in place, being offline is the one thing that holds the report back.
    signInLegacy();
    m_connectivity.setOnline(false);
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.onboarded)
            m_storage.setIsOnboarded();
        // The row before left the language at Nepali. Going back to English makes the click below
        // a real change again.
        m_root->language->changeLanguage(QLocale(QLocale::English));
        m_root->navigator->go(QStringLiteral("/LanguagePage"));
        m_root->window.show();
        // A window of its own, outside the root, shows that the change reaches more than the
        // window that was clicked. It owns the probe page and takes it along at the end of the
        // row.
        QWidget otherWindow;
        applyLocale(&otherWindow, QLocale(QLocale::English));
        auto *otherPage = new ProbePage(&otherWindow);

        QTest::mouseClick(page()->nepaliPill(), Qt::LeftButton);
        EXPECT_EQ(m_root->language->state().languageCode, u"ne");
        // Every open window relabels at once.
        EXPECT_EQ(otherPage->text->text(), catalogueText("ne", "logout"));
        // A single location means that the language page was replaced rather than covered, so
        // nothing is left to go back to.
        EXPECT_EQ(m_root->navigator->locations(), QStringList{QString::fromLatin1(testCase.next)});
        const auto *next = qobject_cast<RouteErrorPage *>(m_root->navigator->currentPage());
        ASSERT_NE(next, nullptr);  // not built yet: the navigator stands in
        // Gives a report that was wrongly started time to arrive before the zero is checked.
        AppRootStandIn::settle();
        EXPECT_EQ(posts(), 0);
    }
}

TEST_F(LanguagePageTest, FromTheSettingsAChoiceIsReportedThePageClosesAndThePageBelowRelabels)
{
    signInLegacy();
    m_root->open(QStringLiteral("/LanguagePage"), true);
    ASSERT_TRUE(page()->fromSettings());
    ASSERT_NE(page()->backButton(), nullptr);
    EXPECT_TRUE(page()->backButton()->isVisible());
    EXPECT_EQ(m_root->probe()->text->text(), catalogueText("en", "logout"));

    QTest::mouseClick(page()->nepaliPill(), Qt::LeftButton);
    // The page closes within the click itself, and the page that was below it is on top again.
    EXPECT_EQ(m_root->navigator->locations(), QStringList{QStringLiteral("/ProbePage")});
    EXPECT_EQ(m_root->probe()->text->text(), catalogueText("ne", "logout"));
    ASSERT_TRUE(waitUntil([&] { return posts() == 1; }));
    EXPECT_EQ(m_server.requests().back().body.toStdString(),
              ordered_json({{"preferredLocale", "ne"}}).dump());

    // A restart: a new holder over the same store opens the page in Nepali.
    m_root.reset();
    // The old root is already gone at this point. A plain assignment would have built the new one
    // while the old still lived.
    m_root = std::make_unique<AppRootStandIn>();
    EXPECT_EQ(m_root->language->state().languageCode, u"ne");
    m_root->open(QStringLiteral("/LanguagePage"), true);
    EXPECT_EQ(page()->picked(), LanguagePage::Lang::ne);
    EXPECT_EQ(page()->subtitle()->text(), catalogueText("ne", "languageScreenSubtitle"));
    EXPECT_EQ(m_root->probe()->text->text(), catalogueText("ne", "logout"));
}

TEST_F(LanguagePageTest, TheKeyboardReachesEveryControlAndBackClosesWithoutChoosing)
{
    m_root->open(QStringLiteral("/LanguagePage"), true);
    LanguagePage *languagePage = page();
    // A widget has the keyboard focus only while its window is active, so the hasFocus() checks
    // below depend on this call.
    languagePage->activateWindow();
    languagePage->backButton()->setFocus();
    ASSERT_TRUE(languagePage->backButton()->hasFocus());
    // The key goes to whatever holds the focus, so each Tab starts where the one before it landed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(languagePage->englishPill()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(languagePage->nepaliPill()->hasFocus());

    languagePage->backButton()->setFocus();
    QTest::keyClick(languagePage->backButton(), Qt::Key_Space);
    EXPECT_EQ(m_root->navigator->locations(), QStringList{QStringLiteral("/ProbePage")});
    EXPECT_EQ(m_root->language->state().languageCode, u"en");

    auto reopened = m_root->navigator->push(QStringLiteral("/LanguagePage"), true);
    // The page opened first has closed, so the new one is fetched through page() instead of the
    // pointer above.
    page()->nepaliPill()->setFocus();
    QTest::keyClick(page()->nepaliPill(), Qt::Key_Return);
    EXPECT_EQ(m_root->language->state().languageCode, u"ne");
}

TEST_F(LanguagePageTest, ScreenReadersSeeButtonsWithTheirSelectedStateAndALabelledBack)
{
    m_root->open(QStringLiteral("/LanguagePage"), true);
    QAccessibleInterface *english = QAccessible::queryAccessibleInterface(page()->englishPill());
    QAccessibleInterface *nepali = QAccessible::queryAccessibleInterface(page()->nepaliPill());
    QAccessibleInterface *back = QAccessible::queryAccessibleInterface(page()->backButton());
    ASSERT_TRUE(english && nepali && back);
    EXPECT_EQ(english->role(), QAccessible::Button);
    // Both pills have the plain button role, so the checked state is what tells a screen reader
    // which language is picked.
    EXPECT_TRUE(english->state().checked);
    EXPECT_FALSE(nepali->state().checked);
    EXPECT_EQ(nepali->text(QAccessible::Name), u"नेपाली");
    EXPECT_EQ(back->role(), QAccessible::Button);
    EXPECT_EQ(back->text(QAccessible::Name), catalogueText("en", "back"));
}

TEST(LanguagePageScaleTest, SizesScaleWithTheShortestSideWithinOneToOnePointSix)
{
    // The scale is the shorter side divided by 390, held between 1.0 and 1.6. For 585 by 900 that
    // is 585 / 390 = 1.5, and turning the window changes nothing. A side of 320 would give about
    // 0.82 and is raised to 1.0; 720 would give about 1.85 and is cut to 1.6.
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {
        {{390, 844}, 1.0}, {{320, 600}, 1.0},  {{585, 900}, 1.5},
        {{900, 585}, 1.5}, {{1280, 720}, 1.6},
    };
    for (const auto &testCase : cases)
        EXPECT_DOUBLE_EQ(LanguagePage::scaleFor(testCase.window), testCase.scale)
            << testCase.window.width() << "x" << testCase.window.height();
}

}  // namespace
}  // namespace vorna::test
