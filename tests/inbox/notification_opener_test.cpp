// Opening a notification or a link: what each target opens, and only in its own role.
#include "core/deep_link/deep_link_hosts.h"
#include "core/deep_link/deep_link_inbox.h"
#include "core/deep_link/open_deep_link.h"
#include "core/deep_link/pending_easy_order.h"
#include "core/navigation/navigator_key.h"
#include "core/notifications/notification_opener.h"
#include "core/bloc/provider.h"
#include "features/insurance/business_claims_routes.h"
#include "features/insurance/dealer/business_claims_page.h"
#include "features/insurance/insurance_routes.h"
#include "features/insurance/presentation/claim_tracker_cubit.h"
#include "features/insurance/presentation/claim_tracker_page.h"
#include "features/insurance/presentation/insurance_page.h"

#include "app_fixture.h"
#include "fake_active_role.h"
#include "test_jwt.h"
#include "inbox_root.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using A = NotificationAudience;

const QString kSwitchToCustomer =
    QStringLiteral("This is for your Customer role. Switch to Customer to open it.");

class OpenerTest : public AppFixture
{
protected:
    // The probe page gives the opener a page to start from, and a stack that still holds only it
    // shows that nothing was opened.
    OpenerTest() { m_inbox.root->open(QStringLiteral("/ProbePage")); }

    // The stack above the probe page after opening target as role.
    QStringList opened(const ordered_json &data, A role)
    {
        // The role is set before the task starts, so the opener decides with the role of this case
        // and not with that of the case before it.
        m_inbox.audience = role;
        runTask(openNotification(m_inbox.page(), NotificationTarget::fromPush(data)));
        // The task's end alone is not enough: the stack is read after the app root has settled, so
        // the navigation the task began is counted.
        AppRootStandIn::settle();
        return m_inbox.locations();
    }

    // The connectivity and the state store belong to the base fixture, which is built before this
    // member and destroyed after it, so both pointers stay valid for the root's whole life.
    InboxRoot m_inbox{&m_connectivity, &m_stateStore};
};

TEST_F(OpenerTest, EachTargetOpensItsPageInItsOwnRoleAndOffersTheSwitchInAnother)
{
    const QStringList probe{QStringLiteral("/ProbePage")};
    const struct
    {
        // Goes into the scoped trace, so a failed comparison in the shared loop tells which row it
        // came from.
        const char *name;
        ordered_json data;
        A role;
        // The expected locations from the bottom up. A row that starts with probe expects the page
        // pushed on top of it, while a row with only NavBottom expects the whole stack replaced by
        // that tab.
        QStringList stack;
        // Rows that leave this as {} expect no message at all, so a page that opens and also shows
        // a snack fails.
        QString snack;
    } cases[] = {
        {"a customer's order opened by a dealer",
         {{"notificationType", "OrderAccepted"}, {"audience", "customer"}, {"orderId", "o1"}},
         A::merchant,
         probe,
         kSwitchToCustomer},
        {"a customer's order, which the order feature opens",
         {{"notificationType", "OrderAccepted"}, {"audience", "customer"}, {"orderId", "o1"}},
         A::customer,
         probe,
         {}},
        {"an order that cannot be read",
         {{"notificationType", "OrderAccepted"}, {"orderId", "gone"}},
         A::customer,
         probe + QStringList{QStringLiteral("/MyOrdersPage")},
         {}},
        {"the text null is no order",
         {{"notificationType", "OrderAccepted"}, {"orderId", "null"}},
         A::customer,
         probe + QStringList{QStringLiteral("/MyOrdersPage")},
         {}},
        {"a dealer's order that cannot be read",
         {{"notificationType", "OrderPlaced"}, {"orderId", "gone"}},
         A::merchant,
         {QStringLiteral("/NavBottom?initialTab=1")},
         {}},
        {"a customer conversation opens in any role",
         {{"notificationType", "SupportReply"},
          {"audience", "merchant"},
          {"supportThreadId", "t1"},
          {"supportThreadKind", "customer_admin"}},
         A::customer,
         probe + QStringList{QStringLiteral("/SupportThreadPage")},
         {}},
        {"a dealer conversation without its dealer",
         {{"notificationType", "CustomerMessageToMerchant"}, {"supportThreadId", "t1"}},
         A::merchant,
         probe + QStringList{QStringLiteral("/BusinessSupportPage")},
         {}},
        {"a claim without its id",
         {{"notificationType", "ClaimVerified"}},
         A::customer,
         probe + QStringList{QStringLiteral("/InsurancePage")},
         {}},
        {"stock",
         {{"notificationType", "LowStockAlert"}},
         A::merchant,
         {QStringLiteral("/NavBottom?initialTab=2")},
         {}},
        {"the test push opens in every role and has nothing to open",
         {{"notificationType", "DebugTestPush"}},
         A::admin,
         probe,
         QStringLiteral("No action")},
        {"an unknown type for another role",
         {{"notificationType", "Novel"}, {"audience", "customer"}},
         A::agent,
         probe,
         kSwitchToCustomer},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A row may leave another page on top or NavBottom in place of the probe page, so each one
        // starts again from the same stack.
        m_inbox.root->navigator->go(QStringLiteral("/ProbePage"));
        // Without this the switch message of the first row would still be there when the second
        // row expects none.
        m_inbox.clearSnacks();
        EXPECT_EQ(opened(testCase.data, testCase.role), testCase.stack);
        EXPECT_EQ(m_inbox.snack(), testCase.snack);
    }
    // Of the five order rows, the first is refused for its role and the fourth carries the text
    // null, so neither reaches the order feature. The second gives o1, and the third and fifth
    // give gone, in that order.
    EXPECT_EQ(m_inbox.openedOrders,
              (QStringList{QStringLiteral("o1"), QStringLiteral("gone"), QStringLiteral("gone")}));
}

TEST_F(OpenerTest, TheSwitchSnacksActionOffersTheRoleSwitch)
{
    // The push names no audience, so the customer role in the expected message comes from the
    // notification type.
    opened({{"notificationType", "ClaimPaid"}}, A::merchant);
    const SnackPanel *panel = currentSnackBar(m_inbox.page());
    // Stops here when no snack is shown, as the lines below read through the pointer.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->message(), kSwitchToCustomer);
    EXPECT_TRUE(panel->hasAction());
    // The click goes to the centre of the action's rectangle inside the panel, as a user's would.
    // The lookup returns a const pointer and QTest needs a mutable widget, hence the cast.
    QTest::mouseClick(const_cast<SnackPanel *>(panel), Qt::LeftButton, {},
                      panel->actionRect().center());
    EXPECT_EQ(m_inbox.switchOffers, 1);
}

// Covers links that belong to one role, links that open in another way per role, such as /orders,
// which is a tab for the dealer and a page for the customer, and order links, which show no switch
// message to a dealer.
TEST_F(OpenerTest, LinksOpenInTheActiveRoleOnly)
{
    const QStringList probe{QStringLiteral("/ProbePage")};
    const struct
    {
        const char *uri;
        A role;
        QStringList stack;
        QString snack;
    } cases[] = {
        {"/claim/c1", A::merchant, probe, kSwitchToCustomer},
        {"/claim/c1", A::customer, probe + QStringList{QStringLiteral("/ClaimTrackerPage")}, {}},
        {"/r/abc", A::customer, probe + QStringList{QStringLiteral("/LoyaltyPage")}, {}},
        {"/FaqPage", A::agent, probe + QStringList{QStringLiteral("/FaqPage")}, {}},
        {"/LoyaltyPage", A::admin, probe, kSwitchToCustomer},
        {"/o/o1", A::merchant, probe, {}},
        {"/o/gone", A::merchant, {QStringLiteral("/NavBottom?initialTab=1")}, {}},
        {"/orders", A::merchant, {QStringLiteral("/NavBottom?initialTab=1")}, {}},
        {"/orders", A::customer, probe + QStringList{QStringLiteral("/MyOrdersPage")}, {}},
        {"/invite", A::agent, {QStringLiteral("/NavBottom?initialTab=0")}, {}},
    };
    for (const auto &testCase : cases) {
        // The link alone does not name a row, since /claim/c1 and /orders are each opened in two
        // roles, so the role is added to the trace.
        SCOPED_TRACE(std::string(testCase.uri) + " as " +
                     notification_audience::wire(testCase.role).toStdString());
        m_inbox.root->navigator->go(QStringLiteral("/ProbePage"));
        m_inbox.clearSnacks();
        m_inbox.audience = testCase.role;
        const std::optional<DeepLink> link =
            DeepLink::parse(QString::fromLatin1(testCase.uri), DeepLinkHosts::web());
        // The parser returns an optional. A link it does not know ends the test here instead of
        // being dereferenced below.
        ASSERT_TRUE(link);
        runTask(openDeepLink(m_inbox.page(), *link));
        AppRootStandIn::settle();
        EXPECT_EQ(m_inbox.locations(), testCase.stack);
        EXPECT_EQ(m_inbox.snack(), testCase.snack);
    }
    // The count covers the whole table, so it also proves that none of the other links refreshes
    // the identity.
    EXPECT_EQ(m_inbox.identityRefreshes, 1);  // the invitation
    // The order links went to the order feature's opener, which read the first order only.
    EXPECT_EQ(m_inbox.openedOrders, (QStringList{QStringLiteral("o1"), QStringLiteral("gone")}));

    m_inbox.root->navigator->go(QStringLiteral("/ProbePage"));
    m_inbox.audience = A::customer;
    // The link is built directly instead of parsed, so this step tests only the opening: it leaves
    // a pending flag for the easy order.
    runTask(openDeepLink(m_inbox.page(), DeepLink{ReorderLink{}}));
    EXPECT_TRUE(pendingEasyOrder().value());
    // The flag is reached through a free function and not through the fixture, so it is put back
    // to keep it from leaking into later tests.
    pendingEasyOrder().setValue(false);
}

TEST_F(OpenerTest, OfTwoLinksReceivedBeforeTheShellOnlyTheSecondOpensOnceItAttaches)
{
    // The link inbox is static and outlives a fixture, so a link or shell left by an earlier test
    // must go first.
    DeepLinkInbox::resetForTesting();
    m_inbox.root->navigator->go(QStringLiteral("/ProbePage"));
    // openDeepLinkOnRoot is given no page, so it needs the root navigator registered here to have
    // somewhere to open the link.
    appNavigator().attach(m_inbox.root->navigator);
    m_inbox.audience = A::customer;
    DeepLinkInbox::receive(*DeepLink::parse(QStringLiteral("/FaqPage"), DeepLinkHosts::web()));
    DeepLinkInbox::receive(*DeepLink::parse(QStringLiteral("/claim/c2"), DeepLinkHosts::web()));
    AppRootStandIn::settle();
    // Both links have arrived, yet the stack is unchanged, because no shell has attached to take
    // them.
    EXPECT_EQ(m_inbox.locations(), QStringList{QStringLiteral("/ProbePage")});

    // A plain QObject is enough to stand for the shell: it only identifies who attaches and
    // detaches.
    QObject shell;
    DeepLinkInbox::attach(&shell, openDeepLinkOnRoot);
    AppRootStandIn::settle();
    // Attaching delivers the kept link. The inbox holds one, so /claim/c2 took the place of
    // /FaqPage and a single page is added.
    EXPECT_EQ(m_inbox.locations(),
              (QStringList{QStringLiteral("/ProbePage"), QStringLiteral("/ClaimTrackerPage")}));
    DeepLinkInbox::detach(&shell);
    // Done before the next part so that the opener finds no navigator, and so that the global no
    // longer points to one that ends with this fixture.
    appNavigator().attach(nullptr);
    // Without a root navigator a link is dropped.
    QObject later;
    DeepLinkInbox::attach(&later, openDeepLinkOnRoot);
    DeepLinkInbox::receive(*DeepLink::parse(QStringLiteral("/FaqPage"), DeepLinkHosts::web()));
    AppRootStandIn::settle();
    // Still the probe page and the tracker: the /FaqPage link added nothing.
    EXPECT_EQ(m_inbox.locations().size(), 2);
    DeepLinkInbox::resetForTesting();
}

// The claim notifications open the claim pages through their real routes.
TEST_F(OpenerTest, ClaimNotificationsOpenTheClaimPagesThroughTheirRoutes)
{
    // The token expires 3600 seconds after the fixture's clock, not the system's, so the session
    // is valid in the time the test runs in.
    signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
           QStringLiteral("refresh"));
    // The dealer id d1 becomes part of the claims path that the server is scripted for below.
    FakeActiveRole dealer{{.type = UserType::business, .linkedTo = QStringLiteral("d1")}};
    ProviderScope::of(&m_inbox.root->window).provide<ActiveRole>(&dealer);
    addInsuranceRoutes(m_inbox.root->routes);
    addBusinessClaimsRoutes(m_inbox.root->routes);
    // The id c/1 holds a slash, which must be sent as %2F. Sent as it is, it would split into two
    // path segments and miss this answer.
    m_server.on("GET", "/v2/me/claims/c%2F1", ScriptedResponse::json(200, R"({"claim": {"id": "c/1"}})"));
    m_server.on("GET", "/v2/me/insurance", ScriptedResponse::json(200, R"({})"));
    m_server.on("GET", "/v2/dealers/d1/claims", ScriptedResponse::json(200, R"({"items": []})"));

    opened({{"notificationType", "ClaimPaid"}, {"claimId", "c/1"}}, A::customer);
    // The cast gives null for any other page, so it proves that the real route built the page and
    // not just that the location matches.
    auto *tracker = qobject_cast<ClaimTrackerPage *>(m_inbox.page());
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->cubit().claimId(), u"c/1");
    // The page reads its claim after it opens, so the request is waited for instead of being
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_server.requestCount("GET", "/v2/me/claims/c%2F1") == 1; }));

    opened({{"notificationType", "ClaimVerified"}}, A::customer);
    EXPECT_TRUE(qobject_cast<InsurancePage *>(m_inbox.page()));

    opened({{"notificationType", "ClaimSubmitted"}}, A::merchant);
    ASSERT_TRUE(qobject_cast<BusinessClaimsPage *>(m_inbox.page()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_server.requestCount("GET", "/v2/dealers/d1/claims") == 1; }));
    // The dealer's page starts on the claims that wait for an answer, first page, 20 at a time.
    EXPECT_EQ(m_server.requests().last().rawQuery, "pending=1&page=1&limit=20");

    m_inbox.root->navigator->go(QStringLiteral("/ProbePage"));
    m_inbox.audience = A::customer;
    m_server.on("GET", "/v2/me/claims/c9", ScriptedResponse::json(200, R"({"claim": {"id": "c9"}})"));
    const std::optional<DeepLink> link =
        DeepLink::parse(QStringLiteral("/claim/c9"), DeepLinkHosts::web());
    ASSERT_TRUE(link);
    runTask(openDeepLink(m_inbox.page(), *link));
    AppRootStandIn::settle();
    // The pointer is taken afresh, because the tracker found earlier was left when the navigator
    // went back to the probe page.
    tracker = qobject_cast<ClaimTrackerPage *>(m_inbox.page());
    ASSERT_TRUE(tracker) << "the claim link opens the tracker";
    EXPECT_EQ(tracker->cubit().claimId(), u"c9");
    // The claim page is left while the local role is still alive, since that ends before the
    // fixture's root does.
    m_inbox.root->navigator->go(QStringLiteral("/ProbePage"));
    AppRootStandIn::settle();
}

}  // namespace
}  // namespace vorna::test
