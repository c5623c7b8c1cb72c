// The session-expired page under the stand-in root: its texts and the one way on.
#include "features/auth/auth_routes.h"
#include "features/auth/presentation/session_expired_page.h"
#include "features/language/presentation/language_page.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"

#include "app_root_stand_in.h"
#include "legacy_api_fixture.h"

#include <QTest>

namespace vorna::test {
namespace {

// The constructor leaves the page as the single entry of the stack, so both tests start from the
// same place.
class SessionExpiredPageTest : public LegacyApiTest
{
protected:
    SessionExpiredPageTest()
    {
        // The routes have to be in the table before go(), which looks the page up there.
        addAuthRoutes(m_root.routes);
        m_root.navigator->go(QStringLiteral("/SessionExpiredPage"));
        m_root.window.show();
        AppRootStandIn::settle();
    }
    // Read from the page anew on each call, so a language change shows. The texts come in the
    // order of the child widgets, the title first.
    QStringList texts() const
    {
        QStringList result;
        for (const KitText *text : m_root.navigator->currentPage()->findChildren<KitText *>())
            result.append(text->text());
        return result;
    }
    // Null when the page has no such button, hence the check before its first use.
    CusButton *button() const { return m_root.navigator->currentPage()->findChild<CusButton *>(); }

    AppRootStandIn m_root;
};

TEST_F(SessionExpiredPageTest, TellsTheSessionEndedAndLeadsToSignIn)
{
    ASSERT_TRUE(qobject_cast<SessionExpiredPage *>(m_root.navigator->currentPage()));
    EXPECT_EQ(texts(),
              (QStringList{"Your session has ended", "For your security, please log in again."}));
    ASSERT_TRUE(button());
    EXPECT_EQ(button()->args().label, QStringLiteral("Log in again"));

    // There is no way back: the page is the whole stack.
    m_root.navigator->pop();
    EXPECT_EQ(m_root.navigator->locations(), QStringList{"/SessionExpiredPage"});

    // Even with onboarding done the button leads to the language page, and that page replaces the
    // stack.
    m_storage.setIsOnboarded();
    QTest::mouseClick(button(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(m_root.navigator->locations(), QStringList{"/LanguagePage"});
    EXPECT_TRUE(qobject_cast<LanguagePage *>(m_root.navigator->currentPage()));
}

TEST_F(SessionExpiredPageTest, TextsFollowTheLanguage)
{
    m_root.language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    // Checks that the English wording is gone, not what the Nepali text says.
    EXPECT_NE(texts().value(0), QStringLiteral("Your session has ended"));
    EXPECT_NE(button()->args().label, QStringLiteral("Log in again"));
}

}  // namespace
}  // namespace vorna::test
