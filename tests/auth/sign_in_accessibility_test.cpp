// A screen reader on the sign-in road: the whole accessibility tree read right after every
// press and keystroke from the login page to the shell, before the event loop deletes what a
// press removed, and again once it has; the reader also reads the node of every event at once.
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/otp_page.h"
#include "core/widget/fields/otp_code_input.h"
#include "features/auth/presentation/widgets/sign_in_field.h"

#include "core/widget/buttons/cus_button.h"

#include "app_fixture.h"
#include "screen_reader.h"
#include "sign_in_stand_in.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

namespace vorna::test {
namespace {

class SignInAccessibilityTest : public AppFixture
{
protected:
    SignInAccessibilityTest()
    {
        m_server.on("POST", "/v2/auth/otp", ScriptedResponse::json(200, R"({"sent":true})"));
        m_server.on("POST", "/v2/me/push-token", ScriptedResponse::json(200, "{}"));
        m_server.on("GET", "/v2/me",
                    ScriptedResponse::json(200, R"({"id":"u9","name":"","phone":"9812345678"})"));
        m_server.on("POST", "/v2/auth/login",
                    ScriptedResponse::json(200, R"({"user":{"id":"u9","phone":"9812345678",
                        "name":"Sita"},"accessToken":"acc","refreshToken":"ref"})"));
    }

    void read(const char *step)
    {
        SCOPED_TRACE(step);
        const QStringList faults = m_reader.readTree() + m_reader.takeEventFaults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    // Reads after every keystroke of text, then after the loop has turned.
    void typeReading(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        for (const QChar character : text) {
            QTest::keyClicks(editor, QString(character));
            read("keystroke");
        }
        AppRootStandIn::settle();
        read("typed");
    }
    bool waitForTop(const QString &location) const
    {
        return QTest::qWaitFor([&] { return m_signIn.locations().last() == location; });
    }
    template <typename Page> Page *top() const { return qobject_cast<Page *>(m_signIn.top()); }

    // The widgets that Tab stops at inside page, in the order of the focus chain, each with
    // the name screen readers read for it.
    static QList<std::pair<QWidget *, QString>> tabStops(QWidget *page)
    {
        QList<std::pair<QWidget *, QString>> stops;
        for (QWidget *widget = page->nextInFocusChain(); widget != page;
             widget = widget->nextInFocusChain()) {
            if (!page->isAncestorOf(widget) || !widget->isVisibleTo(page) || !widget->isEnabled() ||
                !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
            stops.append({widget, node ? node->text(QAccessible::Name) : QString()});
        }
        return stops;
    }

    SignInStandIn m_signIn;
    ScreenReader m_reader;
};

TEST_F(SignInAccessibilityTest, TheTreeReadsWholeAfterEveryPressFromTheLoginPageToTheShell)
{
    m_signIn.root.open(QStringLiteral("/LoginPage"));
    m_signIn.root.window.show();
    AppRootStandIn::settle();
    read("login page");

    LoginPage *login = top<LoginPage>();
    ASSERT_NE(login, nullptr);
    typeReading(login->field()->editor(), QStringLiteral("9812345678"));
    QTest::mouseClick(login->submitButton(), Qt::LeftButton);
    read("code asked");
    ASSERT_TRUE(waitForTop(QStringLiteral("/OtpPage")));
    read("code page");
    AppRootStandIn::settle();
    read("code page settled");

    OtpPage *otp = top<OtpPage>();
    ASSERT_NE(otp, nullptr);
    typeReading(otp->codeInput()->editor(), QStringLiteral("1234"));
    QTest::mouseClick(otp->confirmButton(), Qt::LeftButton);
    read("code confirmed");
    ASSERT_TRUE(waitForTop(QStringLiteral("/NavBottom")));
    read("signed in");
    AppRootStandIn::settle();
    read("signed in, settled");
}

TEST_F(SignInAccessibilityTest, EveryTabStopOfTheSignInPagesHasAName)
{
    m_signIn.root.window.show();
    const std::pair<const char *, std::any> pages[] = {
        {"/AuthMethodsPage", std::any()},
        {"/LoginPage", std::any()},
        {"/OtpPage", std::any(OtpPageArgs{.phoneNumber = "9812345678", .email = {}, .tokens = {}})},
    };
    for (const auto &[location, extra] : pages) {
        SCOPED_TRACE(location);
        m_signIn.root.open(QString::fromLatin1(location), extra);
        AppRootStandIn::settle();
        const auto stops = tabStops(m_signIn.top());
        EXPECT_FALSE(stops.isEmpty());
        for (const auto &[widget, name] : stops)
            EXPECT_FALSE(name.trimmed().isEmpty()) << widget->metaObject()->className();
    }
}

}  // namespace
}  // namespace vorna::test
