/*
 * Pins down how offering amounts are read and written, how an analytics window stays within its
 * limits, and what the offering sheet hands back. The first two tests call plain functions with
 * fixed values and need no app. The sheet tests build the sheet from a profile, type into its
 * fields and call submit(), which gives the edited profile, or nothing when a field is refused.
 * The sheet is a child of the fixture's window, so the window deletes it.
 */
#include "features/business/domain/analytics_window.h"
#include "features/business/domain/offering_amount.h"
#include "features/business/api/offering_edit_sheet.h"

#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/fields/cus_text_form.h"

#include "business_root.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vorna {
namespace {

TEST(OfferingAmountTest, DigitsWithOnePointOnly)
{
    // Spaces around the number and a point at either end are accepted: ".5" is 0.5 and "12." is
    // 12. Signs, exponents, "nan" and "inf" are refused, though general number parsers often take
    // them.
    const std::vector<std::pair<QString, std::optional<double>>> cases = {
        {"1500", 1500},  {"1450.5", 1450.5}, {" 0 ", 0},           {".5", 0.5},
        {"12.", 12},     {"", std::nullopt}, {"-1", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt}, {"1e3", std::nullopt}, {"1.2.3", std::nullopt},
        {"+5", std::nullopt},  {"abc", std::nullopt}};
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseOfferingAmount(text), expected);
    }
    EXPECT_EQ(offeringAmountText(1500), QStringLiteral("1500"));
    EXPECT_EQ(offeringAmountText(1450.5), QStringLiteral("1450.5"));
    EXPECT_EQ(parseStockCount(QStringLiteral("12")), 12);
    for (const char *bad : {"-1", "1.5", "x", ""})
        EXPECT_FALSE(parseStockCount(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(AnalyticsWindowTest, CountsCalendarDaysAndKeepsAYear)
{
    // The week counts both ends: 27 March to 2 April is seven days, so the start is today minus
    // six.
    const QDate today(2025, 4, 2);
    const AnalyticsWindow week = AnalyticsWindow::lastWeek(today);
    EXPECT_EQ(isoDate(week.start), QStringLiteral("2025-03-27"));
    EXPECT_EQ(isoDate(week.end), QStringLiteral("2025-04-02"));
    EXPECT_EQ(AnalyticsWindow::earliestStart(today), today.addDays(-1095));
    // A start of 2023-01-01 lies more than 365 days before the old end, so the end is pulled back
    // to 2024-01-01. Moving the end to today then drags the start along in the same way.
    const AnalyticsWindow early = week.withStart(QDate(2023, 1, 1));
    EXPECT_EQ(early.end, QDate(2023, 1, 1).addDays(365));
    const AnalyticsWindow late = early.withEnd(today);
    EXPECT_EQ(late.start, today.addDays(-365));
    // Here 365 days on would be 2026-01-01, past the old end, so the end stays where it was.
    EXPECT_EQ(week.withStart(QDate(2025, 1, 1)).end, today);
    EXPECT_EQ(isoDate(QDate(987, 1, 5)), QStringLiteral("0987-01-05"));
}

class OfferingEditSheetTest : public test::AppFixture
{
protected:
    OfferingEditSheet *sheet(DealerProfileModel profile)
    {
        auto *body = new OfferingEditSheet(std::move(profile), &m_root.root.window);
        body->resize(420, 900);
        return body;
    }
    test::BusinessRoot m_root;
};

DealerProfileModel offeringProfile()
{
    DealerProfileModel profile;
    profile.id = QStringLiteral("d1");
    profile.displayName = QStringLiteral("Gas Pasal");
    profile.logoUrl = QStringLiteral("https://x/logo.png");
    profile.readiness = DealerReadiness{.ready = true};
    // Paused and not accepting orders, so that the test can tell the field submit() changes
    // (status) from the one it leaves alone (acceptingOrders).
    profile.status = QStringLiteral("paused");
    profile.acceptingOrders = false;
    profile.refillPrice = 1450;
    profile.nocPriceLimit = 1500;
    profile.halfCylinderPrice = 800;
    return profile;
}

TEST_F(OfferingEditSheetTest, TheNocLimitBoundsTheGasPriceAndFractionsAreKept)
{
    OfferingEditSheet *body = sheet(offeringProfile());
    EXPECT_EQ(body->nocLimitField()->text(), QStringLiteral("1500"));
    // The limit itself is allowed: 1501 is refused against 1500, and 1500 goes through.
    body->refillField()->setText(QStringLiteral("1501"));
    EXPECT_FALSE(body->submit().has_value());
    EXPECT_EQ(body->refillField()->errorText(), QStringLiteral("Higher than your NOC price limit"));
    body->refillField()->setText(QStringLiteral("1500"));
    ASSERT_TRUE(body->submit().has_value());

    // A limit of spaces means no limit and is stored as 0; the next test shows the way back, where
    // 0 gives an empty field.
    body->nocLimitField()->setText(QStringLiteral("   "));
    body->refillField()->setText(QStringLiteral("1450.5"));
    body->deliveryField()->setText(QStringLiteral("0"));
    const std::optional<DealerProfileModel> edited = body->submit();
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(edited->refillPrice, 1450.5);
    EXPECT_EQ(edited->nocPriceLimit, 0);
    EXPECT_EQ(edited->status, QStringLiteral("active"));
    EXPECT_FALSE(edited->logoUrl.has_value());
    EXPECT_FALSE(edited->readiness.has_value());
    EXPECT_FALSE(edited->acceptingOrders);
    EXPECT_EQ(edited->displayName, QStringLiteral("Gas Pasal"));

    // Unlike the limit, the delivery charge may not be blank; 0 has to be typed.
    for (const char *bad : {"nan", "inf", "-5", "", "abc"}) {
        body->deliveryField()->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(body->submit().has_value()) << bad;
        EXPECT_EQ(body->deliveryField()->errorText(), QStringLiteral("Enter a valid amount"));
    }
}

TEST_F(OfferingEditSheetTest, AHiddenHalfPriceThatDoesNotReadKeepsTheStoredOne)
{
    DealerProfileModel profile = offeringProfile();
    profile.nocPriceLimit = 0;
    OfferingEditSheet *body = sheet(profile);
    EXPECT_TRUE(body->nocLimitField()->text().isEmpty());
    // isVisibleTo() asks whether the field would show if the sheet did, so the sheet itself need
    // not be on screen.
    EXPECT_FALSE(body->halfCylinderField()->isVisibleTo(body));
    QTest::mouseClick(body->halfSwitch(), Qt::LeftButton);
    EXPECT_TRUE(body->halfCylinderField()->isVisibleTo(body));
    body->halfCylinderField()->setText(QStringLiteral("eight hundred"));
    EXPECT_FALSE(body->submit().has_value());
    // With the switch off again the unreadable text no longer blocks submit(), and the stored 800
    // is kept rather than lost.
    QTest::mouseClick(body->halfSwitch(), Qt::LeftButton);
    const std::optional<DealerProfileModel> edited = body->submit();
    ASSERT_TRUE(edited.has_value());
    EXPECT_FALSE(edited->sellsHalfCylinder);
    EXPECT_EQ(edited->halfCylinderPrice, 800);
}

}  // namespace
}  // namespace vorna
