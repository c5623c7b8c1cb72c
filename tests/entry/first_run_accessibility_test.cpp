// A screen reader on the first-run road: the whole accessibility tree read after every press
// (language, role, onboarding slides, sign-in methods) and after live language changes, with
// no turn of the event loop between the press and the read, while the pages that a press
// removed still wait for their deletion. The reader also reads, at once, the node of every
// event the widgets send, as the platform's bridge does.
#include "features/auth/auth_routes.h"
#include "features/auth/presentation/auth_methods_page.h"
#include "features/language/presentation/language_page.h"
#include "features/language/presentation/widgets/language_pill.h"
#include "features/onboard/presentation/onboarding_page.h"
#include "features/role/presentation/role_page.h"
#include "features/role/presentation/widgets/role_option.h"

#include "core/frame/icon_label_button.h"
#include "core/frame/save_status_bar.h"
#include "core/widget/buttons/cus_button.h"

#include "entry_test_root.h"
#include "fake_platform_channel.h"
#include "screen_reader.h"

#include <vorna/channel_names.h>

#include <QAccessible>
#include <QTest>
#include <QVBoxLayout>

namespace vorna::test {
namespace {

class FirstRunAccessibilityTest : public EntryPageTest
{
protected:
    FirstRunAccessibilityTest()
    {
        // Every permission granted already: the slides move on at a press.
        m_permissions.on(QStringLiteral("status"), [](const auto &) { return "granted"; });
        m_permissions.on(QStringLiteral("serviceStatus"), [](const auto &) { return "enabled"; });
        m_server.on("GET", "/v2/content/onboard", ScriptedResponse::json(200, R"({"items": []})"));
        addAuthRoutes(m_root->routes);
    }

    // Reads the tree now; the faults of the reads on events since the last step go with it.
    // The navigator's node lists the pages of its stack, stack, and no page it let go; by
    // default the one page on top.
    void readAfter(const char *step, QList<QObject *> stack = {})
    {
        if (stack.isEmpty())
            stack = {m_root->navigator->currentPage()};
        SCOPED_TRACE(step);
        const QStringList faults = m_reader.readTree() + m_reader.takeEventFaults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        QAccessibleInterface *navigator = QAccessible::queryAccessibleInterface(m_root->navigator);
        ASSERT_NE(navigator, nullptr);
        QList<QObject *> listed;
        for (int index = 0; index < navigator->childCount(); ++index)
            if (QAccessibleInterface *child = navigator->child(index))
                listed << child->object();
        EXPECT_EQ(listed, stack);
    }
    // Lets the pages' reads and deletions end, then reads again.
    void settleAndRead(const char *step, const QList<QObject *> &stack = {})
    {
        ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
        AppRootStandIn::settle();
        readAfter(step, stack);
    }

    FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    ScreenReader m_reader;
};

TEST_F(FirstRunAccessibilityTest, TheTreeReadsWholeAfterEveryPressOfTheFirstRun)
{
    m_root->navigator->go(QStringLiteral("/LanguagePage"));
    m_root->window.show();
    settleAndRead("language page");

    QTest::mouseClick(page<LanguagePage>()->englishPill(), Qt::LeftButton);
    readAfter("language picked");
    ASSERT_NE(page<RolePage>(), nullptr);
    settleAndRead("role page");

    QTest::mouseClick(page<RolePage>()->option(VornaRole::agent), Qt::LeftButton);
    readAfter("role picked");
    QTest::mouseClick(page<RolePage>()->continueButton(), Qt::LeftButton);
    readAfter("role confirmed");
    ASSERT_NE(page<OnboardingPage>(), nullptr);
    settleAndRead("onboarding page");

    for (const char *step : {"first slide done", "second slide done"}) {
        QTest::mouseClick(page<OnboardingPage>()->nextButton(), Qt::LeftButton);
        readAfter(step);
        settleAndRead(step);
    }
    QTest::mouseClick(page<OnboardingPage>()->nextButton(), Qt::LeftButton);
    readAfter("onboarding done");
    ASSERT_NE(page<AuthMethodsPage>(), nullptr);
    settleAndRead("sign-in methods");

    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    readAfter("language changed on the sign-in methods");
    settleAndRead("sign-in methods in Nepali");
}

TEST_F(FirstRunAccessibilityTest, TheTreeReadsWholeWhileARowIsRebuiltForAnotherLanguage)
{
    m_root->open(QStringLiteral("/ProbePage"));
    auto *bar = new SaveStatusBar(
        {.status = SaveStatus::failed, .message = QStringLiteral("offline"), .onRetry = [] {}},
        m_root->navigator->currentPage());
    m_root->navigator->currentPage()->layout()->addWidget(bar);
    bar->show();
    AppRootStandIn::settle();
    ASSERT_NE(bar->retryButton(), nullptr);
    // The focus on the retry button that the rebuild deletes.
    bar->retryButton()->setFocus(Qt::TabFocusReason);
    const QList<QObject *> stack = {m_root->probe(), m_root->navigator->currentPage()};
    readAfter("failure shown", stack);

    for (const char *language : {"ne", "en"}) {
        SCOPED_TRACE(language);
        m_root->language->changeLanguage(QLocale(QString::fromLatin1(language)));
        readAfter("language changed", stack);
        ASSERT_NE(bar->retryButton(), nullptr);
        settleAndRead("row rebuilt", stack);
    }
}

}  // namespace
}  // namespace vorna::test
