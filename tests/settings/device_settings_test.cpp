// The desktop's own accessibility settings, as the engine tells them on its settings channel,
// reach every open page and the accessibility page's device rows at once, merged with the
// app's own.
#include "features/accessibility/presentation/accessibility_page.h"
#include "features/accessibility/presentation/widgets/setting_switch_row.h"

#include "core/bloc/device_settings.h"
#include "core/widget/buttons/cus_adaptive_switch.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_settings_publisher.h"
#include "l10n_test_support.h"

#include <QSlider>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Members are destroyed in reverse order, so the root and its pages go first, then the device
// settings, then the publisher.
class DeviceSettingsTest : public AppFixture
{
protected:
    // The app reads the desktop's settings, then its root wraps every page in them.
    void openFollowingTheDevice(const QString &location)
    {
        // Has to finish before the root is built, because the root receives the desktop's settings
        // as constructor arguments. Later changes reach it without any call from the test.
        runTask(m_device.follow());
        m_root = std::make_unique<AppRootStandIn>(MediaSettings::platformDefaults(),
                                                  deviceReducesMotion());
        m_root->open(location);
    }
    AccessibilityPage *page() const
    {
        return qobject_cast<AccessibilityPage *>(m_root->navigator->currentPage());
    }

    FakeSettingsPublisher m_publisher;
    DeviceSettings m_device;
    std::unique_ptr<AppRootStandIn> m_root;
};

TEST_F(DeviceSettingsTest, ASettingTurnedOnOnTheDesktopShowsOnTheOpenPageAndAddsToTheApps)
{
    const struct
    {
        const char *name;
        const char *setting;
        // Member pointers let one loop body check every case: this one picks the row on the page,
        // the next the merged flag that has to follow it.
        SettingSwitchRow *(AccessibilityPage::*row)() const;
        bool MediaSettings::*merged;
    } cases[] = {
        {"high contrast", "highContrast", &AccessibilityPage::highContrastRow,
         &MediaSettings::highContrast},
        {"bold text", "boldText", &AccessibilityPage::boldTextRow, &MediaSettings::boldText},
        {"reduce motion", "reduceMotion", &AccessibilityPage::reduceMotionRow,
         &MediaSettings::disableAnimations},
        {"animations off", "disableAnimations", &AccessibilityPage::reduceMotionRow,
         &MediaSettings::disableAnimations},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        openFollowingTheDevice(QStringLiteral("/AccessibilityPage"));
        SettingSwitchRow *row = (page()->*testCase.row)();
        // A row that was on from the start would prove nothing about the publish below.
        ASSERT_FALSE(row->toggle()->value());
        EXPECT_FALSE(MediaSettings::of(m_root->probe()).*testCase.merged);

        m_publisher.publish({{testCase.setting, true}});
        EXPECT_TRUE(row->toggle()->value());
        EXPECT_TRUE(row->toggle()->disabled());
        EXPECT_EQ(row->hintShown(), catalogueText("en", "onInDeviceSettings"));
        // The app's own flag stays off; the device's alone turns the merged setting on.
        EXPECT_TRUE(MediaSettings::of(m_root->probe()).*testCase.merged);

        // What is published is the whole set, not a change to it: an empty object leaves the
        // setting out and so puts it back to its default.
        m_publisher.publish(ordered_json::object());
        EXPECT_FALSE(row->toggle()->disabled());
        EXPECT_FALSE(MediaSettings::of(m_root->probe()).*testCase.merged);
        // Ends this root and its pages before the next case builds its own.
        m_root.reset();
    }
}

TEST_F(DeviceSettingsTest, TheDesktopsTextSizeRescalesOpenPagesUntilTheAppSetsItsOwn)
{
    openFollowingTheDevice(QStringLiteral("/AccessibilityPage"));
    EXPECT_DOUBLE_EQ(m_root->probe()->text->textScale(), 1.0);

    m_publisher.publish({{"textScaleFactor", 1.5}});
    EXPECT_DOUBLE_EQ(m_root->probe()->text->textScale(), 1.5);
    EXPECT_DOUBLE_EQ(page()->preview()->textScale(), 1.5);
    EXPECT_EQ(page()->slider()->value(), 150);
    EXPECT_EQ(page()->percentText()->text(), u"150%");

    // Leaving the device's size keeps it as the app's own, which later changes leave alone.
    QTest::mouseClick(page()->deviceTextSizeRow(), Qt::LeftButton);
    EXPECT_EQ(m_root->accessibility.state().textScale, 1.5);
    // The page ignores this 1.25 while the app has its own 1.5, but the value is not lost: it is
    // the size in use as soon as the app's is cleared.
    m_publisher.publish({{"textScaleFactor", 1.25}});
    EXPECT_DOUBLE_EQ(m_root->probe()->text->textScale(), 1.5);
    EXPECT_EQ(page()->slider()->value(), 150);

    m_root->accessibility.setTextScale(std::nullopt);
    EXPECT_DOUBLE_EQ(m_root->probe()->text->textScale(), 1.25);
    EXPECT_EQ(page()->slider()->value(), 125);
}

// No page is open here; the values are read straight from platformDefaults and
// deviceReducesMotion. A value of the wrong type counts as absent, a whole number is a valid text
// scale, and zero or a negative size gives the default of 1.0.
TEST_F(DeviceSettingsTest, SettingsThatCannotBeReadAreAtTheirDefaults)
{
    runTask(m_device.follow());
    const struct
    {
        const char *name;
        ordered_json settings;
        MediaSettings media;
        // Read through its own function, apart from disableAnimations in the media settings.
        bool reducesMotion;
    } cases[] = {
        {"all on",
         {{"textScaleFactor", 1.3},
          {"boldText", true},
          {"highContrast", true},
          {"disableAnimations", true},
          {"reduceMotion", true}},
         {1.3, true, true, true},
         true},
        {"a whole text scale", {{"textScaleFactor", 2}}, {2.0, false, false, false}, false},
        {"text in place of values",
         {{"textScaleFactor", "1.5"}, {"highContrast", "true"}, {"reduceMotion", 1}},
         {},
         false},
        {"no text size", {{"textScaleFactor", 0}}, {}, false},
        {"a negative text size", {{"textScaleFactor", -1.5}}, {}, false},
        {"not an object", ordered_json::array({true}), {}, false},
        {"nothing", nullptr, {}, false},
    };
    // The cases share one follower and the first turns everything on, so the ones after it also
    // show that earlier values do not linger.
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        m_publisher.publish(testCase.settings);
        EXPECT_EQ(MediaSettings::platformDefaults(), testCase.media);
        EXPECT_EQ(deviceReducesMotion(), testCase.reducesMotion);
    }
}

// Does without the fixture, which would bring a publisher along. follow still has to finish with
// no answer, and the settings then equal a plain MediaSettings.
TEST(DeviceSettingsWithoutEngineTest, WhereNoEngineAnswersTheDefaultsHold)
{
    DeviceSettings device;
    runTask(device.follow());
    EXPECT_EQ(MediaSettings::platformDefaults(), MediaSettings{});
    EXPECT_FALSE(deviceReducesMotion());
}

}  // namespace
}  // namespace vorna::test
