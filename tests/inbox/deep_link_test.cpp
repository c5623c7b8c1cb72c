// Links of the product's web site: reading them and the one-slot inbox.
#include "core/deep_link/deep_link_hosts.h"
#include "core/deep_link/deep_link_inbox.h"

#include "app_fixture.h"

#include "core/config/dot_env.h"

#include <QObject>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

// Checks how links are read into typed values and how the inbox passes them on. Text goes through
// DeepLink::parse with the configured hosts; a link that arrives before a handler is attached
// waits in a single slot, and later ones go straight to the handler. The inbox is shared by the
// whole process, so the fixture loads the hosts and empties the inbox before a test and empties it
// again afterwards.
class DeepLinkTest : public AppFixture
{
protected:
    DeepLinkTest()
    {
        // The hosts come from this text, so the tests don't depend on a settings file. Both the
        // production and the development host are accepted when links are read.
        DotEnv::loadFromText("WEB_HOST_PROD=vorna.com.np\nWEB_HOST_DEV=dev.vorna.com.np\n"
                             "GOOGLE_MAPS_WEB_HOST=www.google.com\n");
        DeepLinkInbox::resetForTesting();
    }
    ~DeepLinkTest() override { DeepLinkInbox::resetForTesting(); }
};

DeepLink order(const char *id)
{
    return DeepLink{OrderLink{QString::fromLatin1(id)}};
}

TEST_F(DeepLinkTest, ParseReadsTheKindOfEveryLinkAndRefusesTheRest)
{
    // 64 characters is the longest id accepted, and 65 is the first length refused.
    const QString id64(64, u'a');
    const QString id65(65, u'a');
    // Escapes are decoded before an id is checked: "a%2Fb" becomes "a/b" and is refused, while
    // "ab%2Dc" becomes "ab-c" and passes. A query is dropped, and a referral code is put in
    // capitals, so "ab_c9" gives "AB_C9". The host is compared without regard to case, unlike the
    // path.
    const struct
    {
        QString uri;
        std::optional<DeepLink> link;
    } cases[] = {
        {QStringLiteral("https://vorna.com.np/o/abc_1-2"), order("abc_1-2")},
        {QStringLiteral("https://VORNA.COM.NP/o/abc"), order("abc")},
        {QStringLiteral("http://dev.vorna.com.np/o/abc"), order("abc")},
        {QStringLiteral("https://elsewhere.np/o/abc"), std::nullopt},
        {QStringLiteral("ftp://vorna.com.np/o/abc"), std::nullopt},
        {QStringLiteral("vorna://vorna.com.np/o/abc"), std::nullopt},
        // The fragment wins when it starts with "/"; otherwise the path is read.
        {QStringLiteral("https://vorna.com.np/app#/o/frag1"), order("frag1")},
        {QStringLiteral("https://vorna.com.np/o/path1#section"), order("path1")},
        {QStringLiteral("https://vorna.com.np/#/claim/c9?from=mail"),
         DeepLink{ClaimLink{QStringLiteral("c9")}}},
        // One final "/" goes; an empty id or one with "/" is no link.
        {QStringLiteral("https://vorna.com.np/invite/"), DeepLink{InviteLink{}}},
        {QStringLiteral("https://vorna.com.np/o/"), std::nullopt},
        {QStringLiteral("https://vorna.com.np/o/a/b"), std::nullopt},
        {QStringLiteral("https://vorna.com.np/o/a%2Fb"), std::nullopt},
        {QStringLiteral("https://vorna.com.np/o/") + id64, DeepLink{OrderLink{id64}}},
        {QStringLiteral("https://vorna.com.np/o/") + id65, std::nullopt},
        {QStringLiteral("https://vorna.com.np/o/%C3%A9"), std::nullopt},
        {QStringLiteral("https://vorna.com.np/o/%FF"), std::nullopt},  // not UTF-8
        {QStringLiteral("https://vorna.com.np/o/ab%2Dc"), order("ab-c")},
        {QStringLiteral("https://vorna.com.np/r/ab_c9"),
         DeepLink{ReferralLink{QStringLiteral("AB_C9")}}},
        {QStringLiteral("https://vorna.com.np/reorder?x=1"), DeepLink{ReorderLink{}}},
        {QStringLiteral("https://vorna.com.np/orders"), DeepLink{OrdersLink{}}},
        {QStringLiteral("https://vorna.com.np/FaqPage"),
         DeepLink{PageLink{QStringLiteral("/FaqPage")}}},
        // Paths compare with their case.
        {QStringLiteral("https://vorna.com.np/faqPage"), std::nullopt},
        {QStringLiteral("https://vorna.com.np/Invite"), std::nullopt},
        {QStringLiteral("https://vorna.com.np/"), DeepLink{HomeLink{}}},
        {QStringLiteral("https://vorna.com.np"), DeepLink{HomeLink{}}},
        {QStringLiteral("https://vorna.com.np/somewhere"), std::nullopt},
        // A route location has no scheme and is read without the host test.
        {QStringLiteral("/o/route1"), order("route1")},
        {QStringLiteral("/NotificationPage"),
         DeepLink{PageLink{QStringLiteral("/NotificationPage")}}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.uri.toStdString());
        EXPECT_EQ(DeepLink::parse(testCase.uri, DeepLinkHosts::web()), testCase.link);
    }
}

TEST_F(DeepLinkTest, PagePathsNameTheirAudienceAndSharedLinksUseTheFlavoursHost)
{
    EXPECT_EQ(PageLink{QStringLiteral("/LoyaltyPage")}.audience(), NotificationAudience::customer);
    // No value means that the page is not tied to one audience.
    EXPECT_EQ(PageLink{QStringLiteral("/FaqPage")}.audience(), std::nullopt);
    // The fixture runs the production flavour.
    EXPECT_EQ(DeepLinkHosts::link(QStringLiteral("/r/CODE")), u"https://vorna.com.np/r/CODE");
}

TEST_F(DeepLinkTest, OnlyTheNewestLinkWaitsForTheShellAndAHomeLinkNeverReachesIt)
{
    // No handler is attached yet, so "second" overwrites "first" in the slot. The home link after
    // it is dropped and must not push "second" out.
    DeepLinkInbox::receive(order("first"));
    DeepLinkInbox::receive(order("second"));
    DeepLinkInbox::receive(DeepLink{HomeLink{}});
    // A plain object is enough, because the inbox uses it only to know who owns the handler.
    QObject shell;
    std::vector<DeepLink> opened;
    // Attaching hands over the waiting link before it returns and empties the slot, so the checks
    // can follow without running the event loop.
    DeepLinkInbox::attach(&shell, [&opened](const DeepLink &link) { opened.push_back(link); });
    ASSERT_EQ(opened, std::vector<DeepLink>{order("second")});
    EXPECT_EQ(DeepLinkInbox::pendingForTesting(), std::nullopt);

    // Attached: links go through at once; home links still not.
    DeepLinkInbox::receive(order("third"));
    DeepLinkInbox::receive(DeepLink{HomeLink{}});
    EXPECT_EQ(opened, (std::vector<DeepLink>{order("second"), order("third")}));

    // Another owner's detach leaves the handler; the shell's own removes it.
    QObject other;
    DeepLinkInbox::detach(&other);
    DeepLinkInbox::receive(order("fourth"));
    // Second, third and fourth: the handler still worked after the other owner's detach.
    EXPECT_EQ(opened.size(), 3u);
    DeepLinkInbox::detach(&shell);
    DeepLinkInbox::receive(order("fifth"));
    EXPECT_EQ(opened.size(), 3u);
    // With the handler gone the inbox is back to waiting, and "fifth" fills the slot.
    EXPECT_EQ(DeepLinkInbox::pendingForTesting(), order("fifth"));
}

TEST_F(DeepLinkTest, DeliveredTextIsParsedWidgetLinksAreOutsideAndTheRestIsDropped)
{
    // A map link counts as external only with https and a path under maps: the same address over
    // http does not, nor does a search on that host. The product's own links stay inside the app.
    const struct
    {
        const char *uri;
        bool external;
    } links[] = {
        {"tel:+9779800000000", true},
        {"https://www.google.com/maps/place/x", true},
        {"http://www.google.com/maps/place/x", false},
        {"https://www.google.com/search?q=maps", false},
        {"https://vorna.com.np/o/x", false},
    };
    for (const auto &link : links)
        EXPECT_EQ(DeepLinkInbox::isExternalWidgetLink(QString::fromLatin1(link.uri)), link.external)
            << link.uri;

    DeepLinkInbox::deliver(QStringLiteral("https://vorna.com.np/o/kept"));
    // Neither an unknown path on a known host nor text that is no link may replace the one already
    // waiting.
    DeepLinkInbox::deliver(QStringLiteral("https://vorna.com.np/nothing-here"));
    DeepLinkInbox::deliver(QStringLiteral("not a link at all %%"));
    EXPECT_EQ(DeepLinkInbox::pendingForTesting(), order("kept"));
}

}  // namespace
}  // namespace vorna::test
