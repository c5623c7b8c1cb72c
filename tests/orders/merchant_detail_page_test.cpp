// The dealer details page under its business-details host, through the route the home
// pushes, on the fake server and the link channel.
#include "features/business_details/business_details_routes.h"
#include "features/order/order_routes.h"
#include "features/order/presentation/views/merchant/merchant_contact_row.h"
#include "features/order/presentation/views/merchant/merchant_detail_page.h"
#include "features/order/presentation/views/merchant/merchant_logo.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_platform_channel.h"
#include "l10n_test_support.h"
#include "run_task.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Starts from a minimal dealer and lays map over it: update() adds new keys and replaces those
// already there. So {"code", "EV-01"} gives a dealer with id, displayName and code, while a
// "displayName" in map would win over "Everest Gas".
DealerSummary dealerOf(const ordered_json &map = ordered_json::object())
{
    ordered_json base = {{"id", "d1"}, {"displayName", "Everest Gas"}};
    base.update(map);
    return DealerSummary::fromMap(base);
}

// Holds the app root and what the dealer page reaches through it. The order of the members
// matters: m_book is built from the two cubits and must follow them, and m_root, though declared
// first, is destroyed by hand before the others.
class MerchantDetailPageTest : public AppFixture
{
protected:
    // Motion is reduced by default, which keeps the logo still for the tests that are not about
    // it; MerchantLogoMotionTest passes its own parameter instead.
    explicit MerchantDetailPageTest(bool reducedMotion = true)
        : m_root(
              std::make_unique<AppRootStandIn>(MediaSettings{.disableAnimations = reducedMotion}))
    {
        // The scope receives a pointer to a member, so m_book must outlive the window. It is
        // already constructed here, because member initialisation is over when the constructor's
        // body runs.
        ProviderScope::of(&m_root->window).provide<AddressBook>(&m_book);
        addBusinessDetailsRoutes(m_root->routes, makeMerchantDetailView);
        // The default answer is a link that opened. A test that needs a refusal registers its own
        // "launch" handler before it presses a row.
        m_links.on(QStringLiteral("launch"),
                   [](const ordered_json &) { return ordered_json(true); });
    }
    ~MerchantDetailPageTest() override
    {
        // Without this reset the members declared after m_root would be destroyed first, in
        // reverse order, and the window would outlive the address book and the link channel it was
        // given.
        m_root.reset();
        AppRootStandIn::settle();
    }

    MerchantDetailPage *openDealer(const DealerSummary &dealer)
    {
        m_root->open(QStringLiteral("/MerchantDetailPage"), dealer);
        return merchant();
    }
    // The navigator shows the host, not the dealer view, so this looks one level further in. Null
    // means that another page is current or that the host holds another view; both casts must
    // succeed.
    MerchantDetailPage *merchant() const
    {
        auto *host = qobject_cast<BusinessDetailsPage *>(m_root->navigator->currentPage());
        return host ? qobject_cast<MerchantDetailPage *>(host->merchantView()) : nullptr;
    }
    // Reads "url" from each recorded call without looking at its method, in the order the calls
    // came. Every call on this channel must therefore carry a string under that key.
    QStringList launched() const
    {
        QStringList urls;
        for (const FakePlatformChannel::Call &call : m_links.calls())
            urls.push_back(QString::fromStdString(call.arguments["url"].get<std::string>()));
        return urls;
    }

    std::unique_ptr<AppRootStandIn> m_root;
    AddressCubit m_address{nullptr, &m_stateStore};
    SavedAddressesCubit m_saved{SavedAddressesRepository(), &m_stateStore};
    SettingAddressBook m_book{m_address, m_saved};
    FakePlatformChannel m_links{QString::fromLatin1(channels::kUrlLauncher)};
};

TEST_F(MerchantDetailPageTest, TheContactRowsOpenTheirApplicationsAndTheLocationOnlyShows)
{
    // Four values carry blanks at one or both ends on purpose. " 9801234567 ", for example, must
    // come out trimmed both in its row and in the tel: link.
    MerchantDetailPage *page = openDealer(dealerOf({{"code", "EV-01"},
                                                    {"description", "  Family shop since 1998.  "},
                                                    {"contactPhone", " 9801234567 "},
                                                    {"email", "shop@everest.np"},
                                                    {"website", "everest.np "},
                                                    {"address", "Lazimpat, Kathmandu"}}));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->appBar()->title(), l10n::newConversationMerchant(page));
    EXPECT_FALSE(page->appBar()->backButton()->isHidden());
    ASSERT_TRUE(page->codeLine());
    EXPECT_EQ(page->codeLine()->text(), l10n::merchantCodeMeta(page, QStringLiteral("EV-01")));
    ASSERT_TRUE(page->aboutCard());
    EXPECT_TRUE(page->aboutCard()->findChildren<KitText *>().last()->text() ==
                u"Family shop since 1998.");

    const std::vector<MerchantContactRow *> &rows = page->contactRows();
    // An assertion that stops the test, since the loops below index the two lists of expected
    // texts by row and the presses rely on rows 0 to 2 being there.
    ASSERT_EQ(rows.size(), 4u);
    const QStringList labels{l10n::merchantPhoneLbl(page), l10n::emailLbl(page),
                             l10n::website(page), l10n::merchantLocationLbl(page)};
    const QStringList values{"9801234567", "shop@everest.np", "everest.np", "Lazimpat, Kathmandu"};
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index]->label(), labels[int(index)]);
        EXPECT_EQ(rows[index]->value(), values[int(index)]);
        EXPECT_EQ(rows[index]->hasChevron(), index < 3);
        EXPECT_EQ(rows[index]->hasDividerAbove(), index > 0);
    }
    // The location has no ink well to press, which is why the next loop stops before index 3:
    // calling accessiblePress() there would go through a null pointer.
    EXPECT_FALSE(rows[3]->inkWell());
    for (std::size_t index = 0; index < 3; ++index)
        rows[index]->inkWell()->accessiblePress();
    // The presses return before the channel has necessarily recorded its calls, so the order of
    // the links is compared once all three are in.
    ASSERT_TRUE(waitUntil([this] { return m_links.calls().size() == 3; }));
    EXPECT_EQ(launched(),
              (QStringList{"tel:9801234567", "mailto:shop@everest.np", "https://everest.np"}));
}

TEST_F(MerchantDetailPageTest, ALanguageChangeRelabelsTheOpenPage)
{
    MerchantDetailPage *page =
        openDealer(dealerOf({{"code", "EV-01"}, {"contactPhone", "9801234567"}}));
    // The same page pointer is read again after the change, so the open page has to update its
    // labels in place; a rebuilt page would not satisfy this test.
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_EQ(page->appBar()->title(), catalogueText("ne", "newConversationMerchant"));
    EXPECT_EQ(page->contactRows()[0]->label(), catalogueText("ne", "merchantPhoneLbl"));
    EXPECT_TRUE(page->codeLine()->text().contains(u"EV-01"));
    EXPECT_EQ(page->codeLine()->text(), l10n::merchantCodeMeta(page, QStringLiteral("EV-01")));
}

TEST_F(MerchantDetailPageTest, ALinkThatCannotOpenSaysSoWithTheLink)
{
    // Takes the place of the fixture's handler, so that the platform reports the link as not
    // opened.
    m_links.on(QStringLiteral("launch"), [](const ordered_json &) { return ordered_json(false); });
    MerchantDetailPage *page = openDealer(dealerOf({{"email", "shop@everest.np"}}));
    ASSERT_EQ(page->contactRows().size(), 1u);
    page->contactRows()[0]->inkWell()->accessiblePress();
    // The message depends on the channel's answer, which arrives after the press, hence the wait.
    // Its text is the translated phrase, a space and the full link with its mailto: scheme, not
    // the bare address.
    ASSERT_TRUE(waitUntil([page] { return currentSnackBar(page) != nullptr; }));
    EXPECT_EQ(currentSnackBar(page)->message(),
              l10n::couldNotLaunch(page) + QStringLiteral(" mailto:shop@everest.np"));
}

TEST(MerchantWebsiteLinkTest, OnlyAnHttpOrHttpsSchemeInAnyCaseIsKept)
{
    const struct
    {
        const char *website;
        const char *link;
    } cases[] = {{"everest.np ", "https://everest.np"},
                 {"httpbin.org", "https://httpbin.org"},
                 {" http://everest.np/a?b=1", "http://everest.np/a?b=1"},
                 {"HTTPS://Everest.np", "HTTPS://Everest.np"},
                 {"https:/everest.np", "https://https:/everest.np"}};
    for (const auto &c : cases)
        EXPECT_EQ(MerchantDetailPage::websiteLink(QString::fromLatin1(c.website)),
                  QString::fromLatin1(c.link))
            << c.website;
}

TEST_F(MerchantDetailPageTest, BlankValuesLeaveOutTheirPartsAndAFirstPageHasNoBack)
{
    // A description of blanks alone counts as absent, just like the missing code and contacts, so
    // the cards are not built at all: their getters return null instead of an empty card.
    MerchantDetailPage *bare = openDealer(dealerOf({{"description", "   "}, {"logoUrl", ""}}));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->codeLine());
    EXPECT_FALSE(bare->aboutCard());
    EXPECT_FALSE(bare->contactCard());
    EXPECT_FALSE(bare->logo()->image());

    MerchantDetailPage *located = openDealer(dealerOf({{"address", " Lazimpat "}}));
    ASSERT_EQ(located->contactRows().size(), 1u);
    EXPECT_FALSE(located->contactRows()[0]->hasChevron());
    EXPECT_FALSE(located->contactRows()[0]->inkWell());
    EXPECT_EQ(located->contactRows()[0]->value(), u"Lazimpat");

    // go() is used here in place of the fixture's open(), leaving no page to return to, so the
    // back button is hidden. The first test, which uses open(), expects it shown.
    m_root->navigator->go(QStringLiteral("/MerchantDetailPage"), dealerOf());
    AppRootStandIn::settle();
    ASSERT_TRUE(merchant());
    EXPECT_TRUE(merchant()->appBar()->backButton()->isHidden());
}

TEST_F(MerchantDetailPageTest, AWrongExtraRestartsAtTheSplash)
{
    // The route expects a DealerSummary as its extra and gets a string, the bare id. merchant()
    // must then be null, meaning that no dealer view was built from it.
    m_root->open(QStringLiteral("/MerchantDetailPage"), QStringLiteral("d1"));
    EXPECT_FALSE(merchant());
}

TEST_F(MerchantDetailPageTest, ThePullReadsTheCoverageFreshAndShowsTheDealerItNames)
{
    m_address.setFromMap({{"location", "Home"}, {"locationRaw", "27.7,85.3"}});
    // The answers are used up in order, one per read: the first pull gets the same id d1 under a
    // new name, the second a server error.
    m_server.onSequence("GET", "/v2/coverage",
                        {ScriptedResponse::json(200, R"({"available":true,"dealer":{"id":"d1",)"
                                                     R"("displayName":"Everest Gas Sewa"}})"),
                         ScriptedResponse::json(500, "{}")});
    MerchantDetailPage *page = openDealer(dealerOf());
    runTask(page->refreshIndicator()->refresh());
    AppRootStandIn::settle();
    ASSERT_TRUE(merchant());
    // A successful pull puts a new view in place of the old one. From here page is good for
    // comparing addresses only; the test goes on with merchant().
    EXPECT_NE(merchant(), page);
    EXPECT_EQ(merchant()->dealer().displayName, u"Everest Gas Sewa");

    // A failed read keeps the card and says so; the second read is fresh too.
    MerchantDetailPage *shown = merchant();
    runTask(shown->refreshIndicator()->refresh());
    AppRootStandIn::settle();
    EXPECT_EQ(merchant(), shown);
    // Two requests for two pulls show that the second one also went to the server and was not
    // answered from the first result.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/coverage"), 2);
    EXPECT_TRUE(currentSnackBar(shown));
}

class MerchantLogoMotionTest : public MerchantDetailPageTest,
                               public testing::WithParamInterface<bool>
{
protected:
    // The parameter is handed to the base constructor because the media settings are fixed when
    // the app root is made. GoogleTest sets it before it constructs the fixture, so GetParam()
    // already works here.
    MerchantLogoMotionTest()
        : MerchantDetailPageTest(GetParam())
    {}
};

TEST_P(MerchantLogoMotionTest, TheLogoFloatsUnlessMotionIsReduced)
{
    const bool reduced = GetParam();
    MerchantDetailPage *page = openDealer(dealerOf());
    EXPECT_EQ(page->logo()->isFloating(), !reduced);
    // Holds in both runs: a logo that floats still stands at the start of its cycle when the page
    // has just opened.
    EXPECT_DOUBLE_EQ(page->logo()->rise(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motion, MerchantLogoMotionTest, testing::Bool());

// Quarter steps must give 0, 2, 4, 2, 0. That pins the shape as well as the peak: a plain half
// sine of height 4 would also start, peak and end correctly but give about 2.83 at 0.25.
TEST(MerchantLogoTest, TheLogoRisesFourPixelsAtMidCycleAndSettlesAtTheEnds)
{
    EXPECT_DOUBLE_EQ(MerchantLogo::riseAt(0), 0);
    EXPECT_DOUBLE_EQ(MerchantLogo::riseAt(1), 0);
    EXPECT_NEAR(MerchantLogo::riseAt(0.5), 4, 1e-9);
    EXPECT_NEAR(MerchantLogo::riseAt(0.25), 2, 1e-6);
    EXPECT_NEAR(MerchantLogo::riseAt(0.25), MerchantLogo::riseAt(0.75), 1e-9);
}

}  // namespace
}  // namespace vorna::test
