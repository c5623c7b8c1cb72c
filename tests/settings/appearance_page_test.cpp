// The appearance page changes the theme of every open page at once.
#include "features/appearance/presentation/appearance_page.h"
#include "features/appearance/presentation/widgets/palette_card.h"
#include "features/appearance/presentation/widgets/theme_mode_segment.h"

#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "l10n_test_support.h"

#include <QAccessible>
#include <QTest>

namespace vorna::test {
namespace {

// The root is built before each test body but has no page until open is called, so page() and
// card() need that first.
class AppearancePageTest : public AppFixture
{
protected:
    AppearancePage *page() const
    {
        return qobject_cast<AppearancePage *>(m_root->navigator->currentPage());
    }
    // Finds a card by the exact key of its seed, and gives null when no card has it.
    PaletteCard *card(const char *key) const
    {
        for (PaletteCard *card : page()->paletteCards()) {
            if (card->seed().key == QLatin1String(key))
                return card;
        }
        return nullptr;
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(AppearancePageTest, ShowsTheModesAndTheEightPalettesWithTheChoiceInForce)
{
    m_root->open(QStringLiteral("/AppearancePage"));
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->appBar()->title(), catalogueText("en", "appearance"));
    // There is a way back because the page was pushed above the probe page.
    EXPECT_TRUE(page()->appBar()->backButton()->isVisible());
    QStringList modes;
    for (const ThemeModeSegment *segment : page()->modeSegments())
        modes << segment->label();
    // The order matters to the other tests here, which pick segments by index: 0 is system, 1
    // light and 2 dark.
    EXPECT_EQ(modes,
              (QStringList{catalogueText("en", "systemMode"), catalogueText("en", "lightMode"),
                           catalogueText("en", "darkMode")}));
    EXPECT_TRUE(page()->modeSegments()[0]->isSelected());
    QStringList labels;
    for (const PaletteCard *card : page()->paletteCards())
        labels << card->seed().label;
    // Written out instead of taken from the catalogue, because the names belong to the palettes
    // and not to the translations.
    EXPECT_EQ(labels,
              (QStringList{"Maroon & Gold", "Forest & Brass", "Indigo & Amber", "Teal & Coral",
                           "Plum & Rose", "Cylinder Gold", "Cylinder Red", "Cylinder Blue"}));
    EXPECT_TRUE(card("maroon")->isSelected());
    // The cards of a row share the width.
    EXPECT_EQ(card("maroon")->width(), card("forest")->width());
    EXPECT_EQ(card("maroon")->height(), PaletteCard::cardHeight);
}

TEST_F(AppearancePageTest, ChoosingModeAndPaletteRethemesEveryOpenPageAndSurvivesARestart)
{
    m_root->open(QStringLiteral("/AppearancePage"));
    QTest::mouseClick(page()->modeSegments()[2], Qt::LeftButton);
    QTest::mouseClick(card("blue"), Qt::LeftButton);
    // Lets the event loop run a few turns, so that anything the clicks have posted is handled
    // before the checks.
    AppRootStandIn::settle();
    EXPECT_EQ(m_root->appearance.state(), (AppearanceState{ThemeMode::dark, "blue"}));
    const VornaTheme darkBlue = *AppTheme::themeForDark(QStringLiteral("blue")).vornaTheme;
    EXPECT_EQ(VornaTheme::of(page()), darkBlue);
    // The probe page lies below the open one and has to change with it.
    EXPECT_EQ(VornaTheme::of(m_root->probe()), darkBlue);
    EXPECT_EQ(m_root->palette.key.value(), u"blue");
    EXPECT_TRUE(page()->modeSegments()[2]->isSelected());
    EXPECT_FALSE(page()->modeSegments()[0]->isSelected());
    EXPECT_TRUE(card("blue")->isSelected());
    EXPECT_FALSE(card("maroon")->isSelected());

    // The choice in force again: nothing changes.
    std::vector<AppearanceState> emitted;
    // Starts listening only after the first choice, so emitted holds nothing but what the repeated
    // clicks cause.
    const auto subscription =
        m_root->appearance.listen([&](const AppearanceState &s) { emitted.push_back(s); });
    QTest::mouseClick(card("blue"), Qt::LeftButton);
    QTest::mouseClick(page()->modeSegments()[2], Qt::LeftButton);
    EXPECT_TRUE(emitted.empty());

    // A restart shows the dark blue theme before any page is drawn.
    m_root.reset();
    // Nothing is opened on this root. Its animator starts with the light theme of the stored
    // palette, so finding the dark one means the stored mode was applied while the root was being
    // built.
    m_root = std::make_unique<AppRootStandIn>();
    EXPECT_EQ(m_root->animator.current().vornaTheme, darkBlue);
}

TEST_F(AppearancePageTest, KeyboardAndScreenReadersReachEveryOption)
{
    m_root->open(QStringLiteral("/AppearancePage"));
    ThemeModeSegment *light = page()->modeSegments()[1];
    light->setFocus();
    QTest::keyClick(light, Qt::Key_Space);
    EXPECT_EQ(m_root->appearance.state().themeMode, ThemeMode::light);
    card("teal")->setFocus();
    // Key_Enter is the one on the keypad; Qt reports the main key as Key_Return.
    QTest::keyClick(card("teal"), Qt::Key_Enter);
    EXPECT_EQ(m_root->appearance.state().paletteKey, u"teal");

    QAccessibleInterface *tealCard = QAccessible::queryAccessibleInterface(card("teal"));
    ASSERT_NE(tealCard, nullptr);
    EXPECT_EQ(tealCard->role(), QAccessible::Button);
    EXPECT_EQ(tealCard->text(QAccessible::Name), u"Teal & Coral");
    // The card is a button to screen readers, so the checked state is what tells them it is the
    // chosen one.
    EXPECT_TRUE(tealCard->state().checked);
    // The list type is spelled out because a segment pointer and a card pointer give no common
    // type to deduce.
    for (QWidget *control : std::initializer_list<QWidget *>{light, card("teal")})
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
}

TEST_F(AppearancePageTest, TheOpenPageRelabelsOnALanguageChange)
{
    m_root->open(QStringLiteral("/AppearancePage"));
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    EXPECT_EQ(page()->appBar()->title(), catalogueText("ne", "appearance"));
    EXPECT_EQ(page()->modeSegments()[2]->label(), catalogueText("ne", "darkMode"));
    // Palette names are not translated.
    EXPECT_EQ(card("red")->seed().label, u"Cylinder Red");
}

}  // namespace
}  // namespace vorna::test
