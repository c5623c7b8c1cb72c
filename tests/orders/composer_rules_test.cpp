// The composer's rules for kinds, brands, returned cylinders and lines, as tables.
#include "features/ordering/domain/composer_rules.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

CylinderBrandModel brand(const char *id, const QString &name)
{
    return CylinderBrandModel::named(QString::fromLatin1(id), name);
}

CoverageModel coverageWith(DealerOffering offering, std::vector<BrandPolicy> policies)
{
    return {.available = true,
            .dealer = DealerSummary{
                .id = "d1", .offering = std::move(offering), .brandPolicies = std::move(policies)}};
}

QStringList idsOf(const std::vector<CylinderBrandModel> &brands)
{
    QStringList ids;
    for (const CylinderBrandModel &b : brands)
        ids.push_back(b.id);
    return ids;
}

TEST(ComposerRulesTest, TheInitialKindFollowsWhatTheDealerSells)
{
    // When both types are on sale the kind is left open, since the customer has to choose. When
    // neither is, an exchange still starts as refill_exchange, the same result as for a missing
    // dealer below.
    const struct
    {
        bool exchange;
        bool full;
        bool half;
        std::optional<QString> kind;
    } cases[] = {
        {false, true, true, QStringLiteral("new_cylinder")},
        {true, true, true, std::nullopt},
        {true, false, true, QStringLiteral("half_refill")},
        {true, true, false, QStringLiteral("refill_exchange")},
        {true, false, false, QStringLiteral("refill_exchange")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.exchange << c.full << c.half);
        const ComposerRules rules(
            c.exchange,
            coverageWith({.sellsFullCylinder = c.full, .sellsHalfCylinder = c.half}, {}), {});
        EXPECT_EQ(rules.initialKind(), c.kind);
    }
    // Without a dealer: the empty offering, no brands, no lines.
    const ComposerRules noDealer(true, CoverageModel{.available = true}, {brand("b1", "A")});
    EXPECT_EQ(noDealer.initialKind(), u"refill_exchange");
    EXPECT_TRUE(noDealer.eligibleBrands(noDealer.initialKind()).empty());
    EXPECT_TRUE(noDealer.noChargeBrands().empty());
    EXPECT_FALSE(noDealer.brandToAssign(noDealer.initialKind(), std::nullopt));
}

TEST(ComposerRulesTest, ARealBrandHasALetterADigitOrDevanagari)
{
    // One fitting character is enough, as "--x" and "7" show. The accented letter is refused, so
    // being a letter in Unicode does not suffice, while the Devanagari one at 0x0915 passes.
    const struct
    {
        QString name;
        bool real;
    } cases[] = {
        {QString(), false},
        {QStringLiteral(" - . "), false},
        {QStringLiteral("é"), false},
        {QStringLiteral("7"), true},
        {QString(QChar(0x0915)), true},
        {QStringLiteral("--x"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ComposerRules::isRealBrand(brand("b", c.name)), c.real);
    }
}

TEST(ComposerRulesTest, NoChargeBrandsUseTheOverrideElseTheDefaultCharge)
{
    const std::vector<CylinderBrandModel> brands = {brand("zero", "Zero"), brand("fifty", "Fifty"),
                                                    brand("plain", "Plain"), brand("dots", "..."),
                                                    brand("none", "NoPolicy")};
    const std::vector<BrandPolicy> policies = {
        {.brandId = "zero", .accepted = true, .exchangeChargeOverride = 0},
        {.brandId = "fifty", .accepted = true, .exchangeChargeOverride = 50},
        {.brandId = "plain", .accepted = true},
        {.brandId = "dots", .accepted = true, .exchangeChargeOverride = 0},
    };
    // With a default of 150, "plain" has no override and so costs 150, and "fifty" costs its own
    // 50. "dots" is free by its override but is not a real name, and "none" has no policy, which
    // leaves "zero".
    const ComposerRules paidDefault(true, coverageWith({.defaultExchangeCharge = 150}, policies),
                                    brands);
    EXPECT_EQ(idsOf(paidDefault.noChargeBrands()), QStringList{"zero"});
    // A default of 0 makes "plain" free as well, while "fifty" keeps its override. "none" stays
    // out even now, because a brand without a policy does not get the default.
    const ComposerRules freeDefault(true, coverageWith({.defaultExchangeCharge = 0}, policies),
                                    brands);
    EXPECT_EQ(idsOf(freeDefault.noChargeBrands()), (QStringList{"zero", "plain"}));
}

TEST(ComposerRulesTest, TheDefaultReturnedBrandFallsBackThroughTheCatalogue)
{
    const std::vector<BrandPolicy> freeB2 = {
        {.brandId = "b2", .accepted = true, .exchangeChargeOverride = 0}};
    // The rows follow the order of the fallbacks: a real brand without a charge wins even when it
    // comes later in the catalogue, then the first real brand, then the first entry whatever its
    // name. An empty catalogue gives none.
    const struct
    {
        const char *name;
        std::vector<CylinderBrandModel> brands;
        std::vector<BrandPolicy> policies;
        const char *expected;  // nullptr: none
    } cases[] = {
        {"first no-charge", {brand("b1", "A"), brand("b2", "B")}, freeB2, "b2"},
        {"first real", {brand("x", "--"), brand("b1", "A")}, {}, "b1"},
        {"first of all", {brand("x", "--"), brand("y", "??")}, {}, "x"},
        {"empty catalogue", {}, {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ComposerRules rules(true, coverageWith({.defaultExchangeCharge = 100}, c.policies),
                                  c.brands);
        const std::optional<CylinderBrandModel> fallback = rules.defaultReturnedBrand();
        // fromLatin1 turns a null pointer into a null QString, which equals the empty one used
        // when there is no fallback.
        EXPECT_EQ(fallback ? fallback->id : QString(), QString::fromLatin1(c.expected));
    }
}

class ExchangeLinesTest : public testing::Test
{
protected:
    // Declared before m_rules, which is built from it; members are initialised in the order of
    // their declaration.
    const std::vector<CylinderBrandModel> m_brands = {brand("b1", "Alpha"), brand("b2", "Beta"),
                                                      brand("b3", "Gamma")};
    const ComposerRules m_rules{
        true,
        coverageWith(
            {.sellsFullCylinder = true, .sellsHalfCylinder = true, .defaultExchangeCharge = 100},
            {{.brandId = "b1", .accepted = true, .exchangeChargeOverride = 0},
             {.brandId = "b2", .accepted = true, .sellsNew = true},
             {.brandId = "b3", .accepted = false}}),
        m_brands};

    std::string linesJson(const std::vector<OrderLineModel> &lines) const
    {
        // ordered_json keeps keys in the order they were added, so the tests can compare whole
        // strings.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const OrderLineModel &line : lines)
            list.push_back(line.toIntentMap());
        return list.dump();
    }
};

TEST_F(ExchangeLinesTest, OneLinePerCylinderWithItsReturnedBrand)
{
    const std::optional<QString> kind = QStringLiteral("refill_exchange");
    EXPECT_TRUE(m_rules.lines(std::nullopt, m_brands[0], 1, {}).empty());
    EXPECT_TRUE(m_rules.lines(kind, std::nullopt, 1, {}).empty());
    const std::optional<CylinderBrandModel> assigned = m_rules.brandToAssign(kind, std::nullopt);
    ASSERT_TRUE(assigned);
    EXPECT_EQ(assigned->id, u"b1");
    // Beta is accepted for this kind, so a brand already chosen stays and there is nothing to
    // assign.
    EXPECT_FALSE(m_rules.brandToAssign(kind, m_brands[1]));
    EXPECT_EQ(linesJson(m_rules.lines(kind, assigned, 1, {})),
              R"([{"kind":"refill_exchange","brandId":"b1","qty":1,"returnedBrandId":"b1"}])");

    // Slot 0 Beta, slot 1 empty: the default for cylinder 1; equal lines are not merged.
    ReturnedBrands returned = ComposerRules::resized(2, {});
    // Resizing to 3 adds another empty slot, so the three cylinders return b2, b1 and b1, where b1
    // is the default because its exchange is free.
    returned[0] = m_brands[1];
    EXPECT_EQ(linesJson(m_rules.lines(kind, assigned, 3, ComposerRules::resized(3, returned))),
              R"([{"kind":"refill_exchange","brandId":"b1","qty":1,"returnedBrandId":"b2"},)"
              R"({"kind":"refill_exchange","brandId":"b1","qty":1,"returnedBrandId":"b1"},)"
              R"({"kind":"refill_exchange","brandId":"b1","qty":1,"returnedBrandId":"b1"}])");
}

TEST_F(ExchangeLinesTest, ResizingKeepsTheFirstSlotsAndEmptiesTheNewOnes)
{
    // Going from 3 to 2 drops Gamma for good: growing back to 3 brings an empty slot, which then
    // resolves to the default b1.
    ReturnedBrands returned = {m_brands[1], std::nullopt, m_brands[2]};
    returned = ComposerRules::resized(2, returned);
    ASSERT_EQ(returned.size(), 2u);
    returned = ComposerRules::resized(3, returned);
    ASSERT_EQ(returned.size(), 3u);
    EXPECT_EQ(returned[0], m_brands[1]);
    EXPECT_FALSE(returned[2]);
    EXPECT_EQ(m_rules.returnedBrandAt(2, returned)->id, u"b1");
}

TEST_F(ExchangeLinesTest, PaidBrandsAreNamedOnceInCylinderOrder)
{
    // Gamma and Beta have no override and cost the default 100, while Alpha is free by its
    // override. The four slots therefore give Gamma, Beta, a repeated Gamma that is skipped, and
    // nothing for Alpha.
    const ReturnedBrands returned = {m_brands[2], m_brands[1], m_brands[2], m_brands[0]};
    EXPECT_EQ(m_rules.paidExchangeBrandNames(4, returned), (QStringList{"Gamma", "Beta"}));
    EXPECT_EQ(m_rules.paidExchangeBrandNames(3, {m_brands[2], m_brands[2], m_brands[2]}),
              QStringList{"Gamma"});
    // Empty slots count as the default returned brand, here the free b1, so there is nothing to
    // name.
    EXPECT_TRUE(m_rules.paidExchangeBrandNames(2, {}).isEmpty());
}

TEST_F(ExchangeLinesTest, NewCylindersAreOneLineOfTheQuantityFromBrandsThatSellNew)
{
    // Same dealer and catalogue with the exchange flag off: eligibility now asks for sellsNew,
    // which b2 alone has, and four cylinders become one line with qty 4 and no returned brand.
    // Asked about refill_exchange, the rules still go by acceptance, which leaves out b3.
    const ComposerRules rules(false, m_rules.coverage(), m_brands);
    const std::optional<QString> kind = rules.initialKind();
    EXPECT_EQ(idsOf(rules.eligibleBrands(kind)), QStringList{"b2"});
    EXPECT_EQ(idsOf(rules.eligibleBrands(QStringLiteral("refill_exchange"))),
              (QStringList{"b1", "b2"}));
    EXPECT_EQ(linesJson(rules.lines(kind, rules.brandToAssign(kind, std::nullopt), 4, {})),
              R"([{"kind":"new_cylinder","brandId":"b2","qty":4}])");
}

}  // namespace
}  // namespace vorna::test
