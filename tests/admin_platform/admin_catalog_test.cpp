// The catalog: its rows read strictly, its client's requests, and the three pages over the
// fake platform: field checks, write snacks, controls that wait, kept sources, latest load.
#include "features/admin/api/admin_platform_routes.h"
#include "features/admin/api/admin_catalog_repository.h"
#include "features/admin/presentation/cubit/admin_brands_cubit.h"
#include "features/admin/presentation/cubit/admin_noc_rates_cubit.h"
#include "features/admin/presentation/cubit/admin_tier_rules_cubit.h"
#include "features/admin/presentation/views/admin_brands_page.h"
#include "features/admin/presentation/views/admin_catalog_card_parts.h"
#include "features/admin/presentation/views/admin_noc_rate_card.h"
#include "features/admin/presentation/views/admin_tier_card.h"
#include "features/admin/presentation/views/admin_noc_rates_page.h"
#include "features/admin/presentation/views/admin_tier_rules_page.h"

#include "core/network/json_read.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"

#include "admin_platform_root.h"

#include <QLayout>
#include <QUrlQuery>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Pins down how the rows treat odd input: some fields fall back to a default, while a size of the
// wrong type throws. A change here alters what the pages show for incomplete records.
TEST(AdminCatalogRowsTest, ReadTheirFieldsAsStated)
{
    const AdminBrandRow brand = AdminBrandRow::fromMap(ordered_json::parse(R"({"id": 42, "name": "Alpha"})"));
    // A numeric id is turned into text, so 42 and "42" name the same row.
    EXPECT_EQ(brand.id, u"42");
    EXPECT_EQ(brand.nameNe, u"");
    EXPECT_FALSE(brand.sizeKg);
    EXPECT_TRUE(brand.isActive);
    // The text "false" is not a boolean, so it counts as missing and the default of true applies.
    EXPECT_TRUE(AdminBrandRow::fromMap(ordered_json::parse(R"({"isActive": "false"})")).isActive);
    EXPECT_EQ(AdminBrandRow::fromMap(ordered_json::parse(R"({"sizeKg": 14.2})")).sizeKg, 14.2);
    // Unlike isActive, a size given as text is refused with an exception and not quietly left out.
    EXPECT_THROW(AdminBrandRow::fromMap(ordered_json::parse(R"({"sizeKg": "14"})")), ModelFormatError);

    const AdminTierRuleRow tier = AdminTierRuleRow::fromMap(ordered_json::parse(R"({"minPoints": 99.9})"));
    // Cut, not rounded: 99.9 becomes 99. The maximum price below is treated the same way, 1850.75
    // giving 1850.
    EXPECT_EQ(tier.minPoints, 99);
    EXPECT_EQ(tier.earnRate, 1.0);
    EXPECT_FALSE(tier.isPublished());
    // The state is compared with its case, so "Published" does not count as published.
    EXPECT_FALSE(AdminTierRuleRow::fromMap(ordered_json::parse(R"({"state": "Published"})")).isPublished());

    const AdminNocRateRow rate = AdminNocRateRow::fromMap(
        ordered_json::parse(R"({"_id": "r1", "maxPrice": 1850.75, "effectiveFrom": "soon"})"));
    EXPECT_EQ(rate.maxPrice, 1850);
    // A date that cannot be read leaves the field empty and does not reject the row.
    EXPECT_FALSE(rate.effectiveFrom);
    EXPECT_EQ(adminBrandSizeText(14.2), u"14.2 kg");
    // Sizes lose a needless decimal, 5 and not 5.0, whereas the earn rate below keeps one, 1.0x.
    EXPECT_EQ(adminBrandSizeText(5), u"5 kg");
    EXPECT_EQ(adminEarnRateText(1), u"1.0x");
    EXPECT_EQ(adminEarnRateText(1.5), u"1.5x");
}

// Adds to the platform fixture what the three catalog pages share: opening a page and letting its
// first load end, typing as a user would, and finding a card by its position.
class AdminCatalogTest : public AdminPlatformTest
{
protected:
    template <typename Page> Page *openCatalog(const QString &location)
    {
        Page *catalog = open<Page>(location);
        EXPECT_TRUE(catalog);
        // The page is on top before its data is, so the first load is waited out here. The tests
        // can then type and click without a reload getting in between.
        waitUntil([catalog] { return !catalog->stateView()->isLoading(); });
        AppRootStandIn::settle();
        return catalog;
    }
    static void type(CusTextForm *field, const QString &text)
    {
        // Key clicks insert into the text already there, so the field is emptied first. The new
        // text then goes in as real key events to the inner line edit, which takes it through the
        // field's own input handling.
        field->setText(QString());
        QTest::keyClicks(field->findChild<QLineEdit *>(), text);
    }
    template <typename Card> Card *card(QWidget *page, int index)
    {
        const QList<Card *> cards = page->findChildren<Card *>();
        // Null for an index past the end, so a test can poll for a card that has not been built
        // yet.
        return index < cards.size() ? cards[index] : nullptr;
    }
    // The result of the wait is dropped, so a condition that never comes true does not fail here;
    // the checks after the call have to catch it.
    void settle(std::function<bool()> until)
    {
        waitUntil(std::move(until));
        AppRootStandIn::settle();
    }
};

// Calls the repository without any page and compares the bodies as sent. The expected strings also
// fix the order of the keys, since the bodies are held as ordered_json. runTask finishes one call
// before the next starts, so the two rates arrive in order.
TEST_F(AdminCatalogTest, TheClientSendsWhatThePlatformExpects)
{
    m_server.on("POST", "/v2/admin/noc-rates", ScriptedResponse::json(201, "{}"));
    // The id a/b has to travel as one path segment, with its slash written as %2F. Unescaped, it
    // would address a different path.
    m_server.on("PATCH", "/v2/brands/a%2Fb", ScriptedResponse::json(200, "{}"));
    m_server.on("PATCH", "/v2/admin/tier-rules/t1", ScriptedResponse::json(200, "{}"));
    m_server.on("POST", "/v2/brands", ScriptedResponse::json(201, "{}"));
    const AdminCatalogRepository catalog;
    runTask(catalog.createNocRate(QStringLiteral("Kaski"), std::nullopt, 1850, QStringLiteral("C-1")));
    runTask(catalog.createNocRate(QStringLiteral("Kaski"), QDate(2026, 1, 15), 1850, QString()));
    runTask(catalog.setBrandActive(QStringLiteral("a/b"), false));
    runTask(catalog.setTierRulePublished(QStringLiteral("t1"), false));
    runTask(catalog.createBrand(QStringLiteral("Alpha"), QString(), 14.2));
    const std::vector<ordered_json> rates = bodies("POST", "/v2/admin/noc-rates");
    ASSERT_EQ(rates.size(), 2u);
    // With no date given the effectiveFrom key is left out altogether, not sent as null.
    EXPECT_EQ(rates[0].dump(), R"({"district":"Kaski","maxPrice":1850,"source":"C-1"})");
    // A plain date is sent as midnight in Nepal, with the +05:45 offset written out, so the day
    // does not shift when it is read elsewhere.
    EXPECT_EQ(rates[1]["effectiveFrom"], "2026-01-15T00:00:00.000+05:45");
    EXPECT_EQ(bodies("PATCH", "/v2/brands/a%2Fb").front().dump(), R"({"isActive":false})");
    // Unpublishing is sent as the state "draft", not as a boolean.
    EXPECT_EQ(bodies("PATCH", "/v2/admin/tier-rules/t1").front().dump(), R"({"state":"draft"})");
    EXPECT_EQ(bodies("POST", "/v2/brands").front().dump(),
              R"({"name":"Alpha","nameNe":"","sizeKg":14.2})");
}

// Covers the form first, refused and then accepted, and after it the switch on a card, which the
// server refuses with a 403.
TEST_F(AdminCatalogTest, BrandsCreateWithCheckedFieldsAndShowAFailedSwitch)
{
    m_server.on("GET", "/v2/admin/brands",
                ScriptedResponse::json(200, R"([{"_id": "b1", "name": "Prima", "sizeKg": 14.2}])"));
    m_server.on("POST", "/v2/brands", ScriptedResponse::json(201, "{}"));
    m_server.on("PATCH", "/v2/brands/b1", ScriptedResponse::json(403, R"({"code": "forbidden"})"));
    auto *brands = openCatalog<AdminBrandsPage>(kAdminBrandsRoute.path());

    // A blank name or a size of 0 sends nothing and says why.
    type(brands->sizeField(), QStringLiteral("0"));
    // The name has not been typed yet, so this one press must flag both fields, not stop at the
    // first.
    QTest::mouseClick(brands->createButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_FALSE(brands->nameField()->errorText().isEmpty());
    EXPECT_FALSE(brands->sizeField()->errorText().isEmpty());
    EXPECT_TRUE(bodies("POST", "/v2/brands").empty());

    type(brands->nameField(), QStringLiteral("  Alpha "));
    type(brands->sizeField(), QStringLiteral(" 14.2 "));
    QTest::mouseClick(brands->createButton(), Qt::LeftButton);
    settle([this] { return !bodies("POST", "/v2/brands").empty(); });
    // The spaces around both values are gone and the size is sent as a number. The Nepali name was
    // left blank and still goes out as an empty string.
    EXPECT_EQ(bodies("POST", "/v2/brands").front().dump(),
              R"({"name":"Alpha","nameNe":"","sizeKg":14.2})");
    // The form is emptied after a successful create, and the name serves as the sign that this has
    // happened.
    settle([brands] { return brands->nameField()->text().isEmpty(); });
    EXPECT_TRUE(brands->sizeField()->text().isEmpty());

    settle([brands] { return brands->listRows().rows().size() == 1; });
    ASSERT_EQ(brands->list()->rowActionNames(0).size(), 2);
    // The card's switch, pressed by its name as a screen reader does.
    brands->list()->runRowAction(0, QStringLiteral("Prima"));
    settle([brands] { return currentSnackBar(brands) != nullptr; });
    ASSERT_TRUE(currentSnackBar(brands));
    // The record has no isActive, so it started as active. After the 403 it must still be active,
    // or the card would show a change the server refused.
    EXPECT_TRUE(brands->listRows().at(0).brand.isActive);
    EXPECT_EQ(bodies("PATCH", "/v2/brands/b1").size(), 1u);

    // Enter on the card turns its switch too.
    brands->list()->setFocus();
    // The key acts on the current row, so one has to be set before Enter is pressed.
    brands->list()->setCurrentIndex(brands->list()->model()->index(0, 0));
    QTest::keyClick(brands->list(), Qt::Key_Return);
    settle([this] { return bodies("PATCH", "/v2/brands/b1").size() == 2; });
    // The second request asks for false again, which shows that the refused first attempt neither
    // flipped the row nor locked its switch.
    EXPECT_EQ(bodies("PATCH", "/v2/brands/b1").back().dump(), R"({"isActive":false})");
}

// Follows the tier form through defaults, reset and a refused value, then takes the published tier
// back to draft from its card.
TEST_F(AdminCatalogTest, TiersDefaultTheirNumbersAndPublish)
{
    m_server.on("GET", "/v2/admin/tier-rules", ScriptedResponse::json(200, R"({"items": [
        {"_id": "t1", "name": "Gold", "minPoints": 100, "earnRate": 1.5, "state": "published"}]})"));
    m_server.on("POST", "/v2/admin/tier-rules", ScriptedResponse::json(201, "{}"));
    m_server.on("PATCH", "/v2/admin/tier-rules/t1", ScriptedResponse::json(200, "{}"));
    auto *tiers = openCatalog<AdminTierRulesPage>(kAdminTierRulesRoute.path());
    type(tiers->nameField(), QStringLiteral("Silver"));
    // Emptied on purpose: a blank minimum is not an error here but is sent as 0.
    tiers->minPointsField()->setText(QString());
    type(tiers->earnRateField(), QStringLiteral("1.25"));
    QTest::mouseClick(tiers->createButton(), Qt::LeftButton);
    settle([this] { return !bodies("POST", "/v2/admin/tier-rules").empty(); });
    EXPECT_EQ(bodies("POST", "/v2/admin/tier-rules").front().dump(),
              R"({"name":"Silver","nameNe":"","minPoints":0,"earnRate":1.25,"rewardCopy":""})");
    // After the create the numbers return to their starting values, 0 points and a rate of 1, and
    // are not left blank.
    settle([tiers] { return tiers->minPointsField()->text() == u"0"; });
    EXPECT_EQ(tiers->earnRateField()->text(), u"1");

    type(tiers->earnRateField(), QStringLiteral("-2"));
    type(tiers->nameField(), QStringLiteral("Bronze"));
    QTest::mouseClick(tiers->createButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_FALSE(tiers->earnRateField()->errorText().isEmpty());
    // Still the one post from before: the rate of -2 was stopped in the form, although the name
    // was valid.
    EXPECT_EQ(bodies("POST", "/v2/admin/tier-rules").size(), 1u);

    settle([this, tiers] { return card<AdminTierCard>(tiers, 0) != nullptr; });
    QTest::mouseClick(card<AdminTierCard>(tiers, 0)->toggleButton(), Qt::LeftButton);
    settle([this] { return !bodies("PATCH", "/v2/admin/tier-rules/t1").empty(); });
    // The tier was published, so the same button that would publish a draft sends "draft" here.
    EXPECT_EQ(bodies("PATCH", "/v2/admin/tier-rules/t1").front().dump(), R"({"state":"draft"})");
}

TEST_F(AdminCatalogTest, RatesAreReadPageAfterPage)
{
    // 100 rates on the first page, one on the second.
    m_server.onRequest("GET", "/v2/admin/noc-rates", [](const RecordedRequest &r) {
        const QUrlQuery query(QString::fromUtf8(r.rawQuery));
        // A request without a page parameter stands for page 1, which is how the first read is
        // sent.
        const int page = query.hasQueryItem(QStringLiteral("page"))
                             ? query.queryItemValue(QStringLiteral("page")).toInt()
                             : 1;
        ordered_json items = ordered_json::array();
        // The numbering runs on across pages: page 1 gives r0 to r99, and the one row of page 2 is
        // (2 - 1) * 100 + 0, so r100.
        for (int i = 0; i < (page == 1 ? 100 : 1); ++i)
            items.push_back({{"_id", "r" + std::to_string((page - 1) * 100 + i)}, {"maxPrice", 1850}});
        return ScriptedResponse::json(200, QByteArray::fromStdString(ordered_json{{"items", items}}.dump()));
    });
    AdminNocRatesCubit rates;
    runTask(rates.reload());
    // The answers carry no hasMore, so a full page of 100, equal to the limit asked for, has to be
    // enough to make the cubit read on. 100 + 1 rows show that it did.
    ASSERT_EQ(rates.state().rows.size(), 101u);
    EXPECT_EQ(rates.state().rows.back().id, u"r100");
    EXPECT_EQ(m_server.requests().front().rawQuery, "limit=100");
}

// Checks the price field of the form, then that text typed into one card is not lost when saving
// another card makes the page read its list again.
TEST_F(AdminCatalogTest, RatesKeepTypedSourcesAndCheckThePrice)
{
    m_server.on("GET", "/v2/admin/noc-rates", ScriptedResponse::json(200, R"({"items": [
        {"_id": "r0", "district": "Kaski", "maxPrice": 1850, "source": "S"},
        {"_id": "r1", "district": "Kathmandu", "maxPrice": 1900, "source": "S"}]})"));
    m_server.on("PATCH", "/v2/admin/noc-rates/r1", ScriptedResponse::json(200, "{}"));
    auto *rates = openCatalog<AdminNocRatesPage>(kAdminNocRatesRoute.path());
    // None of these is a positive whole number in plain digits: a thousands separator, decimals, a
    // minus sign and zero. The form refuses 1850.50 and does not cut it to 1850 as reading a row
    // would.
    for (const char *price : {"1,850", "1850.50", "-5", "0"}) {
        // The district is valid in every round, so the price alone can be what stops the create.
        type(rates->districtField(), QStringLiteral("Kaski"));
        type(rates->priceField(), QString::fromLatin1(price));
        QTest::mouseClick(rates->createButton(), Qt::LeftButton);
        AppRootStandIn::settle();
        EXPECT_FALSE(rates->priceField()->errorText().isEmpty()) << price;
    }
    EXPECT_TRUE(bodies("POST", "/v2/admin/noc-rates").empty());

    // A source typed into one card survives the reload after another card's save.
    const auto cardOf = [rates](const QString &id) -> AdminNocRateCard * {
        for (AdminNocRateCard *c : rates->findChildren<AdminNocRateCard *>()) {
            // A card counts here when it is visible as well as having the right id, so one that is
            // no longer shown is not taken for the current one.
            if (c->id() == id && c->isVisible())
                return c;
        }
        return nullptr;
    };
    type(cardOf(QStringLiteral("r0"))->sourceField(), QStringLiteral("typed"));
    type(cardOf(QStringLiteral("r1"))->sourceField(), QStringLiteral("C-9"));
    QTest::mouseClick(cardOf(QStringLiteral("r1"))->saveButton(), Qt::LeftButton);
    // The first read came from opening the page, so a second means the reload after the save has
    // been sent.
    settle([this] { return m_server.requestCount("GET", "/v2/admin/noc-rates") >= 2; });
    // The request having been sent is not enough: the answer must be in and the card for r0 on
    // show before its text can be compared.
    settle([&] { return !rates->stateView()->isLoading() && cardOf(QStringLiteral("r0")); });
    // Saving r1 sends its own source and nothing else; the unsaved text in r0 is not sent along.
    EXPECT_EQ(bodies("PATCH", "/v2/admin/noc-rates/r1").front().dump(), R"({"source":"C-9"})");
    EXPECT_EQ(cardOf(QStringLiteral("r0"))->sourceField()->text(), u"typed");
}

}  // namespace
}  // namespace vorna::test
