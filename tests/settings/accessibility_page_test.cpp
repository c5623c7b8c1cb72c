// The accessibility page changes the text scale and the look of every open page at once,
// and shows what the device itself has on.
#include "features/accessibility/presentation/accessibility_page.h"
#include "features/accessibility/presentation/widgets/setting_switch_row.h"

#include "core/frame/vorna_text_button.h"
#include "core/widget/buttons/cus_adaptive_switch.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "l10n_test_support.h"

#include <QAccessible>
#include <QSlider>
#include <QTest>

namespace vorna::test {
namespace {

// m_root stays empty until openOn builds it, so page() may be called only after that. Each test
// chooses there what the device has on.
class AccessibilityPageTest : public AppFixture
{
protected:
    AccessibilityPage *page() const
    {
        return qobject_cast<AccessibilityPage *>(m_root->navigator->currentPage());
    }
    // Builds the root with the given device settings and opens the page above the probe page.
    // ASSERT_NE needs the void return type.
    void openOn(MediaSettings device, bool deviceReducesMotion = false)
    {
        m_root = std::make_unique<AppRootStandIn>(device, deviceReducesMotion);
        m_root->open(QStringLiteral("/AccessibilityPage"));
        ASSERT_NE(page(), nullptr);
    }

    std::unique_ptr<AppRootStandIn> m_root;
};

TEST_F(AccessibilityPageTest, AtTheDefaultsItFollowsTheDeviceAndOffersNoReset)
{
    openOn({.textScale = 1.15, .disableAnimations = true});
    EXPECT_TRUE(page()->deviceTextSizeRow()->appOn());
    EXPECT_FALSE(page()->slider()->isEnabled());
    // The slider works in whole percent, so a scale of 1.15 is 115.
    EXPECT_EQ(page()->slider()->value(), 115);
    EXPECT_EQ(page()->percentText()->text(), u"115%");
    // isVisibleTo asks whether the button is hidden within the page, whatever the state of the
    // window around it.
    EXPECT_FALSE(page()->resetButton()->isVisibleTo(page()));
}

TEST_F(AccessibilityPageTest, LeavingTheDeviceTextSizeKeepsItAndTheSliderScalesEveryOpenPage)
{
    openOn({.textScale = 1.15, .disableAnimations = true});
    // Turning the row off copies the device's size, 1.15, into the app's state, so the text does
    // not jump when the slider becomes usable.
    QTest::mouseClick(page()->deviceTextSizeRow(), Qt::LeftButton);
    EXPECT_EQ(m_root->accessibility.state().textScale, 1.15);
    EXPECT_TRUE(page()->slider()->isEnabled());
    EXPECT_TRUE(page()->resetButton()->isVisibleTo(page()));

    // Taken at a fixed width, so that only the text scale can change the height measured again
    // below.
    const int previewHeight = page()->preview()->heightForWidth(300);
    page()->slider()->setFocus();
    QTest::keyClick(page()->slider(), Qt::Key_End);
    EXPECT_EQ(m_root->accessibility.state().textScale, 2.0);
    EXPECT_EQ(page()->percentText()->text(), u"200%");
    EXPECT_EQ(page()->slider()->accessibleDescription(), u"200%");
    // The open pages, this one and the one below, are laid out at the new size.
    EXPECT_DOUBLE_EQ(m_root->probe()->text->textScale(), 2.0);
    EXPECT_DOUBLE_EQ(page()->preview()->textScale(), 2.0);
    EXPECT_GT(page()->preview()->heightForWidth(300), previewHeight);
    // One key step is five percent, the same grid the state rounds to: 200 becomes 195, stored as
    // 1.95.
    QTest::keyClick(page()->slider(), Qt::Key_Left);
    EXPECT_EQ(m_root->accessibility.state().textScale, 1.95);

    // Following the device again: absent, and the slider shows the device's size, disabled.
    QTest::mouseClick(page()->deviceTextSizeRow(), Qt::LeftButton);
    EXPECT_EQ(m_root->accessibility.state().textScale, std::nullopt);
    EXPECT_EQ(page()->slider()->value(), 115);
    EXPECT_FALSE(page()->slider()->isEnabled());
    EXPECT_DOUBLE_EQ(m_root->probe()->text->textScale(), 1.15);
}

TEST_F(AccessibilityPageTest, FlagsApplyToTheWholeAppAndResetReturnsToTheDevice)
{
    openOn({.disableAnimations = true});
    QTest::mouseClick(page()->highContrastRow(), Qt::LeftButton);
    QTest::mouseClick(page()->boldTextRow(), Qt::LeftButton);
    EXPECT_TRUE(m_root->accessibility.state().highContrast);
    EXPECT_TRUE(m_root->accessibility.state().boldText);
    // Bold text reaches the other pages through the media settings, while high contrast reaches
    // them as a different theme, here the light maroon one built with its second argument true.
    EXPECT_TRUE(MediaSettings::of(m_root->probe()).boldText);
    EXPECT_EQ(VornaTheme::of(m_root->probe()),
              *AppTheme::themeForLight(QStringLiteral("maroon"), true).vornaTheme);
    EXPECT_TRUE(page()->highContrastRow()->toggle()->value());

    page()->resetButton()->setFocus();
    QTest::keyClick(page()->resetButton(), Qt::Key_Space);
    EXPECT_TRUE(m_root->accessibility.state().isDefault());
    // No setting of the app's own is left, so there is nothing to reset and the button hides.
    EXPECT_FALSE(page()->resetButton()->isVisibleTo(page()));
    EXPECT_EQ(VornaTheme::of(m_root->probe()),
              *AppTheme::themeForLight(QStringLiteral("maroon")).vornaTheme);
}

// Either device flag is enough to lock the row. The click must leave the app's own flag off,
// otherwise animations would stay off after the device turned its setting off.
TEST_F(AccessibilityPageTest, ASettingTheDeviceHasOnShowsOnDisabledAndTakesNoTaps)
{
    const struct
    {
        const char *name;
        MediaSettings device;
        bool reducesMotion;
    } cases[] = {
        {"reduce-motion flag", {}, true},
        {"disable-animations flag", {.disableAnimations = true}, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        openOn(testCase.device, testCase.reducesMotion);
        SettingSwitchRow *row = page()->reduceMotionRow();
        EXPECT_TRUE(row->toggle()->value());
        EXPECT_TRUE(row->toggle()->disabled());
        EXPECT_EQ(row->hintShown(), catalogueText("en", "onInDeviceSettings"));
        EXPECT_EQ(row->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(row, Qt::LeftButton);
        EXPECT_FALSE(m_root->accessibility.state().reduceMotion);
        EXPECT_TRUE(m_root->media.settings().disableAnimations);
        // The other rows still act.
        EXPECT_EQ(page()->boldTextRow()->hintShown(), catalogueText("en", "boldTextHint"));
        EXPECT_EQ(page()->boldTextRow()->focusPolicy(), Qt::StrongFocus);
        // Destroyed here because the assignment in openOn would build the next root while this one
        // was still alive.
        m_root.reset();
    }
}

TEST_F(AccessibilityPageTest, ScreenReadersReadEachRowAsOneElementAndSectionsAsHeadings)
{
    openOn({.disableAnimations = true});
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(page()->boldTextRow());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::CheckBox);
    EXPECT_EQ(row->text(QAccessible::Name), catalogueText("en", "boldText"));
    EXPECT_FALSE(row->state().checked);
    // Presses the row the way assistive technology does, without a mouse or key event; the
    // interface fetched above then has to report the new state.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(m_root->accessibility.state().boldText);
    EXPECT_TRUE(row->state().checked);
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(page()->slider());
    EXPECT_EQ(slider->text(QAccessible::Name), catalogueText("en", "textSize"));
    int headings = 0;
    for (QWidget *widget : page()->findChildren<QWidget *>()) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        // A widget can lack an accessible interface, hence the null test.
        if (node && node->role() == QAccessible::Heading)
            ++headings;
    }
    EXPECT_EQ(headings, 3);
}

TEST_F(AccessibilityPageTest, NepaliShowsThePercentageInDevanagariDigits)
{
    openOn({.textScale = 1.15, .disableAnimations = true});
    // The page is already open and has to read its texts again in place.
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    EXPECT_EQ(page()->percentText()->text(), u"११५%");
    EXPECT_EQ(page()->boldTextRow()->hintShown(), catalogueText("ne", "boldTextHint"));
    // The device has animations off, so this row shows the device's hint while the bold text row
    // shows its usual one.
    EXPECT_EQ(page()->reduceMotionRow()->hintShown(), catalogueText("ne", "onInDeviceSettings"));
}

}  // namespace
}  // namespace vorna::test
