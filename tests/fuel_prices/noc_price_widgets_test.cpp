// The calculator and the trend painter on their own.
#include "features/noc_price/presentation/widgets/noc_calc_field.h"
#include "features/noc_price/presentation/widgets/noc_price_calculator.h"
#include "features/noc_price/presentation/widgets/noc_price_trend_chart.h"

#include "app_root_stand_in.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace vorna::test {
namespace {

class NocCalculatorTest : public testing::Test
{
protected:
    // Adding the calculator to the layout makes the window its parent, so the pointer is good for
    // as long as m_root. The window is shown because the tests depend on focus and key events.
    NocPriceCalculator *mount(const char *fuel, double price)
    {
        auto *calculator = new NocPriceCalculator(QString::fromLatin1(fuel), price);
        m_root.window.layout()->addWidget(calculator);
        m_root.window.show();
        AppRootStandIn::settle();
        return calculator;
    }
    // Selecting everything first makes the typed keys replace the old text. An empty text sends no
    // keys, so it leaves the old one in place, merely selected.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    AppRootStandIn m_root;
};

// Cylinders are counted only with the buttons; quantity and total are read-only, which keeps the
// count whole and in range.
TEST_F(NocCalculatorTest, CylindersStepWithinOneAndNinetyNine)
{
    NocPriceCalculator *lpg = mount("lpg", 1850);
    EXPECT_EQ(lpg->rateField()->text(), u"1850");
    EXPECT_EQ(lpg->quantityField()->text(), u"1");
    EXPECT_EQ(lpg->totalField()->text(), u"1850");
    EXPECT_TRUE(lpg->quantityField()->isReadOnly());
    EXPECT_TRUE(lpg->totalField()->isReadOnly());
    lpg->plusButton()->tap();
    EXPECT_EQ(lpg->quantityField()->text(), u"2");
    EXPECT_EQ(lpg->totalField()->text(), u"3700");
    // Two steps down from 2: the first gives 1 and the second changes nothing.
    lpg->minusButton()->tap();
    lpg->minusButton()->tap();
    EXPECT_EQ(lpg->quantityField()->text(), u"1");
    // 120 steps from 1 would lead to 121; the count stops at 99.
    for (int i = 0; i < 120; ++i)
        lpg->plusButton()->tap();
    EXPECT_EQ(lpg->quantityField()->text(), u"99");
    EXPECT_EQ(lpg->plusButton()->accessibleName(), u"Increase quantity");
}

// Either quantity or total may be typed for litres, and the other is computed. The field being
// typed into must keep its text, or the two would keep correcting each other.
TEST_F(NocCalculatorTest, LitresFollowTheTotalAndNeverFeedBack)
{
    NocPriceCalculator *petrol = mount("petrol", 171.5);
    EXPECT_EQ(petrol->rateField()->text(), u"171.50");
    EXPECT_TRUE(petrol->useCurrentRateButton()->isHidden());
    type(petrol->totalField(), QStringLiteral("1000"));
    // 1000 / 171.5 is 5.8309, shown as 5.83. Multiplying back would give 999.845, so the total
    // checked next must still be the typed 1000.
    EXPECT_EQ(petrol->quantityField()->text(), u"5.83");
    EXPECT_EQ(petrol->totalField()->text(), u"1000");
    petrol->plusButton()->tap();
    // The button goes to the next whole litre, from 5.83 to 6 and not to 6.83; 6 × 171.5 gives
    // 1029.
    EXPECT_EQ(petrol->quantityField()->text(), u"6");
    EXPECT_EQ(petrol->totalField()->text(), u"1029");

    // A new rate recomputes the total from the quantity.
    type(petrol->rateField(), QStringLiteral("100"));
    EXPECT_EQ(petrol->totalField()->text(), u"600");
    EXPECT_EQ(petrol->quantityField()->text(), u"6");
    EXPECT_FALSE(petrol->useCurrentRateButton()->isHidden());
    // No rate: any total gives no quantity.
    type(petrol->rateField(), QString());
    // Typing an empty text left the old rate selected, and this key is what deletes it. The
    // division by a missing rate must then yield 0.
    QTest::keyClick(petrol->rateField(), Qt::Key_Backspace);
    type(petrol->totalField(), QStringLiteral("50"));
    EXPECT_EQ(petrol->quantityField()->text(), u"0");

    type(petrol->quantityField(), QStringLiteral("0.5"));
    // Less than one litre is left, so the step down stops at 0 rather than going to -0.5.
    petrol->minusButton()->tap();
    EXPECT_EQ(petrol->quantityField()->text(), u"0");
    EXPECT_EQ(petrol->totalField()->text(), u"0");

    // A press beside the fields takes the focus from them.
    ASSERT_TRUE(petrol->quantityField()->hasFocus());
    QTest::mouseClick(petrol, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(petrol->quantityField()->hasFocus());
}

// The text is read from the left and kept as far as it is valid: "12a" gives "12", but "a12" gives
// nothing. Extra decimals are cut, not rounded, so "12.345" becomes "12.34"; without decimals the
// text ends before the point.
TEST(NocCalcFieldTest, KeepsTwoDecimalsAndNineWholeDigits)
{
    const struct
    {
        const char *typed;
        bool decimals;
        const char *kept;
    } cases[] = {{"12.345", true, "12.34"}, {"12a", true, "12"},         {"a12", true, ""},
                 {"1.5", false, "1"},       {"1234567890123", true, "123456789"},
                 {".5", true, ".5"},        {"99999999999", false, "999999999"}};
    for (const auto &row : cases)
        EXPECT_EQ(NocCalcField::kept(QString::fromLatin1(row.typed), row.decimals),
                  QString::fromLatin1(row.kept))
            << row.typed;
    EXPECT_EQ(NocPriceCalculator::decimal(12), u"12");
    EXPECT_EQ(NocPriceCalculator::decimal(12.5), u"12.50");
    EXPECT_EQ(NocPriceCalculator::decimal(5.8333), u"5.83");
}

TEST(NocTrendPainterTest, PlacesPointsWithinTheMarginsAndDotsOnlyWithRoom)
{
    // With a margin of 4.5 on each side, 209 by 96 leaves 200 by 87 to draw in. Three values are
    // 100 apart, at x 4.5, 104.5 and 204.5. The highest value sits at y 4.5, the lowest at 91.5,
    // and 150, halfway between, at 48.
    const QSizeF size(209, 96);
    const NocTrendPainter rising({100, 200, 150}, Qt::red, Qt::white);
    EXPECT_EQ(rising.point(0, size), QPointF(4.5, 91.5));
    EXPECT_EQ(rising.point(1, size), QPointF(104.5, 4.5));
    EXPECT_EQ(rising.point(2, size), QPointF(204.5, 48));
    EXPECT_TRUE(rising.drawsDots(size));
    // Equal values have no range to scale by, so both points go to half the height instead of
    // dividing by zero.
    const NocTrendPainter flat({1850, 1850}, Qt::red, Qt::white);
    EXPECT_EQ(flat.point(0, size).y(), 48);
    EXPECT_EQ(flat.point(1, size).y(), 48);
    // 200 wide for 20 gaps: 10 apart, under 10.5.
    EXPECT_FALSE(NocTrendPainter(std::vector<double>(21, 1), Qt::red, Qt::white).drawsDots(size));

    // The history is drawn reversed: the entry received last first.
    std::vector<NocPriceHistoryEntry> history{{.price = 3}, {.price = 2}, {.price = 1}};
    EXPECT_EQ(nocTrendValues(history), (std::vector<double>{1, 2, 3}));
    // One price makes no line, so the chart hides itself.
    EXPECT_TRUE(NocPriceTrendChart(std::vector<NocPriceHistoryEntry>{{.price = 1}}).isHidden());
    // These entries carry prices but no dates, and the summary stays empty.
    EXPECT_TRUE(NocPriceTrendChart(history).summary().isEmpty());
}

}  // namespace
}  // namespace vorna::test
