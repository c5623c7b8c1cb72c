// The calculator: the pad's left-to-right arithmetic and display, the money formulas, and
// the page driven by its keys and the keyboard.
#include "features/calculator/calculator_routes.h"
#include "features/calculator/presentation/calculator_page.h"
#include "features/calculator/presentation/widgets/calc_widgets.h"

#include "core/navigation/tile_routes.h"
#include "core/widget/fields/cus_text_form.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"

#include <QTest>

#include <cmath>

namespace vorna::test {
namespace {

// Presses the keys of a sequence, "C ⌫ % ÷ × − + = ." and digits, and reads the display.
QString pressAll(CalculatorEngine &engine, const QString &keys)
{
    // Backspace is written as '<' in these strings. Spaces are skipped, and whatever is left goes
    // to tapOperator as it stands, so the operators must be the pad's own signs: × and ÷, and the
    // long − rather than a hyphen.
    for (const QChar key : keys) {
        if (key.isDigit())
            engine.tapDigit(key.digitValue());
        else if (key == u'.')
            engine.tapDot();
        else if (key == u'=')
            engine.tapEquals();
        else if (key == u'%')
            engine.tapPercent();
        else if (key == u'C')
            engine.tapClear();
        else if (key == u'<')
            engine.tapBackspace();
        else if (key != u' ')
            engine.tapOperator(QString(key));
    }
    return engine.displayText();
}

TEST(CalculatorEngineTest, KeysEvaluateLeftToRight)
{
    // There is no precedence: "2+3×4=" is (2+3)×4 = 20. A second operator replaces the first, so
    // "5+×3=" is 15. Percent divides the typed number by 100 without looking at the left side, so
    // "200+10%=" is 200 + 0.1. After "=" an operator goes on with the result while a digit or dot
    // starts a new number. An error survives further operators, as in "5÷0+2=", but a digit,
    // backspace or C after "=" clears it.
    const struct
    {
        const char *keys;
        const char *display;
    } cases[] = {
        {"7+3=", "10"},         {"7+3=×2=", "20"},   {"2+3×4=", "20"},
        {"5÷0=", "Error"},      {"5÷0=C", "0"},      {"5++3=", "8"},
        {"5+×3=", "15"},        {"007", "7"},        {"7+1=.5", "0.5"},
        {"1.2.3", "1.23"},      {"3<", "0"},         {"5÷0=<", "0"},
        {"200+10%=", "200.1"},  {"200+10%", "0.1"},  {"1÷3=", "0.33333333"},
        {"2÷3=", "0.66666667"}, {"0.1+0.2=", "0.3"}, {"5÷0+2=", "Error"},
        {"5÷0+2+", "Error"},    {"9−12=", "-3"},     {"=", "0"},
        {"5÷0=3", "3"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.keys);
        // The engine keeps its operand and operator between keys, so each row needs a fresh one.
        CalculatorEngine engine;
        EXPECT_EQ(pressAll(engine, QString::fromUtf8(row.keys)), QString::fromUtf8(row.display));
    }
}

TEST(CalculatorEngineTest, FormatsWholeFractionalAndHugeValues)
{
    EXPECT_EQ(CalculatorEngine::formatNumber(42), u"42");
    EXPECT_EQ(CalculatorEngine::formatNumber(-7), u"-7");
    // Whole values this large are still written out in full; 1e21 in the next check takes an
    // exponent.
    EXPECT_EQ(CalculatorEngine::formatNumber(1e15), u"1000000000000000");
    EXPECT_EQ(CalculatorEngine::formatNumber(1e21), u"1e+21");
    EXPECT_EQ(CalculatorEngine::formatNumber(std::nan("")), u"Error");
    EXPECT_EQ(CalculatorEngine::formatNumber(INFINITY), u"Error");
    // Backspace on "-5" leaves "-".
    CalculatorEngine engine;
    // The result is shown with a plain hyphen although the key pressed is the long minus. The same
    // engine is used next, so backspace acts on this result.
    pressAll(engine, QStringLiteral("0−5="));
    EXPECT_EQ(pressAll(engine, QStringLiteral("<")), u"-");
}

// Opens the page through its real route, so the tests also cover the registration.
class CalculatorPageTest : public AppFixture
{
protected:
    CalculatorPageTest()
    {
        // The route has to be registered before it is opened. The cast gives null if some other
        // page is current, which is why each test asserts m_page first.
        addCalculatorRoutes(m_root.routes);
        m_root.open(kCalculatorRoute.path());
        m_page = qobject_cast<CalculatorPage *>(m_root.navigator->currentPage());
    }

    // Fills the fields of a mode in order; texts must not hold more entries than the mode has
    // fields. The texts are read as Latin-1, and settling lets the page catch up before a result
    // is read.
    void type(CalculatorPage::Mode mode, const std::vector<const char *> &texts)
    {
        for (std::size_t index = 0; index < texts.size(); ++index)
            m_page->fields(mode)[index]->setText(QString::fromLatin1(texts[index]));
        AppRootStandIn::settle();
    }

    AppRootStandIn m_root;
    CalculatorPage *m_page = nullptr;
};

TEST_F(CalculatorPageTest, MoneyModesFollowTheFieldsAndKeepThemAcrossModes)
{
    ASSERT_NE(m_page, nullptr);
    using Mode = CalculatorPage::Mode;
    // The first row is 12 % a year, so 1 % a month: 100000 × 0.01 × 1.01^12 / (1.01^12 − 1) =
    // 8884.88. A zero rate would make that 0 / 0, so it becomes plain division, 100000 / 12 =
    // 8333.33. Zero months, an empty field or a number with a comma gives the dash. Whole amounts
    // show no decimals.
    const struct
    {
        Mode mode;
        std::vector<const char *> fields;
        const char *result;
    } cases[] = {
        {Mode::emi, {"100000", "12", "12"}, "Rs 8,884.88"},
        {Mode::emi, {"100000", "0", "12"}, "Rs 8,333.33"},
        {Mode::emi, {"100000", "12", "0"}, "—"},
        {Mode::emi, {"100000", "", "12"}, "—"},
        {Mode::tax, {"500000", "10"}, "Rs 50,000"},
        {Mode::interest, {"1000", "5", "2"}, "Rs 100"},
        {Mode::interest, {"1,000", "5", "2"}, "—"},
    };
    for (const auto &row : cases) {
        // The mode is switched by its segment first, so the fields are filled while they are on
        // screen.
        QTest::mouseClick(m_page->segment(row.mode), Qt::LeftButton);
        type(row.mode, row.fields);
        EXPECT_EQ(m_page->resultText(row.mode), QString::fromUtf8(row.result)) << row.fields[0];
    }
    // Leaves values in one mode, goes to the pad and comes back; switching must not clear or
    // rebuild the fields.
    type(Mode::emi, {"2500", "9", "6"});
    QTest::mouseClick(m_page->segment(Mode::normal), Qt::LeftButton);
    EXPECT_TRUE(m_page->segment(Mode::normal)->isCurrent());
    QTest::mouseClick(m_page->segment(Mode::emi), Qt::LeftButton);
    EXPECT_EQ(m_page->fields(Mode::emi)[0]->text(), u"2500");
    EXPECT_EQ(m_page->fields(Mode::emi)[2]->text(), u"6");
}

TEST_F(CalculatorPageTest, KeysAndTheKeyboardWorkThePad)
{
    ASSERT_NE(m_page, nullptr);
    for (const char *label : {"2", "+", "3"})
        QTest::mouseClick(m_page->key(QString::fromUtf8(label)), Qt::LeftButton);
    QTest::mouseClick(m_page->key(QStringLiteral("×")), Qt::LeftButton);
    QTest::mouseClick(m_page->key(QStringLiteral("4")), Qt::LeftButton);
    QTest::mouseClick(m_page->key(QStringLiteral("=")), Qt::LeftButton);
    // (2 + 3) × 4, the same left-to-right rule as in the engine.
    EXPECT_EQ(m_page->display()->text(), u"20");

    m_page->setFocus();
    QTest::keyClick(m_page, Qt::Key_Escape);
    EXPECT_EQ(m_page->display()->text(), u"0");
    QTest::keyClicks(m_page, QStringLiteral("12.5*2"));
    // The display shows the number being typed, not a running result, until Return works as "=".
    EXPECT_EQ(m_page->display()->text(), u"2");
    QTest::keyClick(m_page, Qt::Key_Return);
    EXPECT_EQ(m_page->display()->text(), u"25");
    // Goes on from the 25 on display: 25 / 4 = 6.25, and 6.25 − 1 = 5.25. Here the keypad's Enter
    // finishes it, so both keys have to be handled.
    QTest::keyClicks(m_page, QStringLiteral("/4-1"));
    QTest::keyClick(m_page, Qt::Key_Enter);
    EXPECT_EQ(m_page->display()->text(), u"5.25");
    QTest::keyClick(m_page, Qt::Key_Backspace);
    // Backspace takes the last digit off a finished result instead of clearing it.
    EXPECT_EQ(m_page->display()->text(), u"5.2");
}

}  // namespace
}  // namespace vorna::test
