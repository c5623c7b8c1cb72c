// Linking a member by one-time code, through the real route, holder and repository against
// the fake server.
#include "features/linked/linked_page_routes.h"
#include "features/linked/linked_routes.h"
#include "features/linked/presentation/linked_cubit.h"
#include "features/linked/presentation/linked_page.h"

#include "core/bloc/provider.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/otp_code_input.h"

#include "app_root_stand_in.h"
#include "legacy_api_fixture.h"
#include "run_task.h"

#include <QLineEdit>
#include <QTest>

namespace vorna::test {
namespace {

// Drives the page's two steps, phone number and then code. Both server answers succeed by default,
// so a test scripts only the answer it wants to differ.
class LinkedPageTest : public LegacyApiTest
{
protected:
    // The holder is provided and the route added before a test opens the page. The two POST
    // answers are set here as well, and a later call for the same route takes their place.
    LinkedPageTest()
        : m_linking(LinkedRepository(), &m_connectivity)
    {
        signInLegacy(legacyJwt(m_clock, 3600), legacyJwt(m_clock, 7200));
        ProviderScope::of(&m_root.window).provide(&m_linking);
        addLinkedRoutes(m_root.routes);
        m_server.on("POST", route("sendTokenForLink"), ScriptedResponse::json(201, "{}"));
        m_server.on("POST", route("link"), ScriptedResponse::json(200, "{}"));
    }

    // The last linking page under the navigator, or null when none is open.
    LinkedPage *page() const
    {
        const QList<LinkedPage *> pages = m_root.navigator->findChildren<LinkedPage *>();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // Prefers a toast to a snack bar and gives an empty string when neither is shown, so it can be
    // polled.
    QString snack() const
    {
        if (const SnackPanel *toast = currentToast())
            return toast->message();
        const SnackPanel *bar = currentSnackBar(&m_root.window);
        return bar ? bar->message() : QString();
    }
    // Walks the log from its end, so a repeated request gives its latest body. A path that was not
    // asked gives an empty array.
    QByteArray lastBody(const QByteArray &path) const
    {
        for (qsizetype i = m_server.requests().size() - 1; i >= 0; --i) {
            if (m_server.requests()[i].path == path)
                return m_server.requests()[i].body;
        }
        return {};
    }

    AppRootStandIn m_root;
    LinkedCubit m_linking;
};

TEST_F(LinkedPageTest, SendsTheTenDigitsAndTheCodeOnItsFourthDigit)
{
    // The language is changed before the code is requested because the request carries it: Nepali
    // is sent as "ne".
    m_root.language->changeLanguage(QLocale(QLocale::Nepali, QLocale::Nepal));
    m_root.open(kLinkedRoute.path());
    LinkedPage *linking = page();
    ASSERT_NE(linking, nullptr);
    // The spaces must be gone from the request: "98 1234 5678" is sent as 9812345678.
    linking->phone()->setText(QStringLiteral("98 1234 5678"));
    linking->sendOtpTap();
    ASSERT_TRUE(waitUntil([&] { return linking->inCodeStep(); }));
    EXPECT_EQ(lastBody(route("sendTokenForLink")), R"({"phoneNumber":"9812345678","locale":"ne"})");
    // The code step shows no verify button here; the fourth digit alone has to send the code, as
    // the next lines check.
    EXPECT_FALSE(linking->verify()->isVisible());

    // Three digits must send nothing. Settling first gives a wrongly early request the chance to
    // show up before the count is read.
    linking->code()->setText(QStringLiteral("123"));
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("POST", route("link")), 0);
    linking->code()->setText(QStringLiteral("1234"));
    // The count is compared with exactly one, so a code sent twice before the check would not
    // pass.
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("POST", route("link")) == 1; }));
    // The number typed in the first step is sent again with the code, still without its spaces.
    EXPECT_EQ(lastBody(route("link")), R"({"phoneNumber":"9812345678","token":"1234"})");
}

TEST_F(LinkedPageTest, RefusesNumbersItCannotUseAndStaysOnThePhoneStepOffline)
{
    m_root.open(kLinkedRoute.path());
    LinkedPage *linking = page();
    ASSERT_NE(linking, nullptr);
    // The first number is one digit short. The second has ten digits but starts with 96, outside
    // the accepted 97, 98 and 99, so length alone does not let a number through.
    const std::vector<std::pair<QString, QString>> refused{
        {"981234567", "Please enter 10 digit number"},
        {"9612345678", "Please enter a valid Nepal mobile number (10 digits, starting with 97, 98 or 99)."},
    };
    // The same page is used for both numbers, so a refusal must leave it ready for another try.
    // The number is printed when a check fails, to tell the rounds apart.
    for (const auto &[number, message] : refused) {
        linking->phone()->setText(number);
        linking->sendOtpTap();
        AppRootStandIn::settle();
        EXPECT_FALSE(linking->inCodeStep()) << number.toStdString();
    }
    // Both numbers are turned down on the device, before a request goes out.
    EXPECT_EQ(m_server.requestCount("POST", route("sendTokenForLink")), 0);

    m_connectivity.setOnline(false);
    // A number with its country code gets past the number rules, so it is the missing connection
    // that stops it and the message names that.
    linking->phone()->setText(QStringLiteral("+977 9812345678"));
    linking->sendOtpTap();
    ASSERT_TRUE(waitUntil([&] { return snack() == u"No Internet Connection"; }));
    EXPECT_FALSE(linking->inCodeStep());
    // Being offline is noticed before sending: the server's log still holds no code request.
    EXPECT_EQ(m_server.requestCount("POST", route("sendTokenForLink")), 0);

    // A refused code request says what the server said and stays on the phone step.
    m_connectivity.setOnline(true);
    // Replaces the fixture's 201 answer. The body is a bare JSON string, not an object. The phone
    // field still holds the number from the offline try, so tapping again is enough.
    m_server.on("POST", route("sendTokenForLink"), ScriptedResponse::json(400, R"("notFound")"));
    linking->sendOtpTap();
    ASSERT_TRUE(waitUntil([&] { return m_linking.state().is<LinkedError>(); }));
    EXPECT_FALSE(linking->inCodeStep());
}

}  // namespace
}  // namespace vorna::test
