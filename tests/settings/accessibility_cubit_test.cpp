/*
 * Pins down how the accessibility settings are rounded, stored, restored and merged with what the
 * device reports. The fixture opens a settings store in a temporary folder; a cubit reads its
 * state from there when it is built, so stored values have to be written first, and its setters
 * write the new state back. The later tests merge that state with the device's own settings and
 * read the result from a child widget below the one that provides it.
 */
#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/accessibility/presentation/accessibility_media_query.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/persisted_state_store.h"
#include "core/bloc/provider.h"
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using vorna::AccessibilityCubit;
using vorna::AccessibilityState;
using vorna::MediaSettings;

class AccessibilityCubitTest : public testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the store is closed while its temporary
    // folder still exists.
    void TearDown() override { vorna::PersistedStateStore::close(); }

    QTemporaryDir m_folder;
    vorna::JsonFileStore &m_store = vorna::PersistedStateStore::open(m_folder.path());
};

// A half step rounds up: 1.125 is 22.5 twentieths and becomes 23, or 1.15, while 1.12 is 22.4 and
// becomes 1.1. The range is 0.85 to 2.0, so 0.5 and -1.0 are both raised to 0.85.
TEST(AccessibilityStateTest, ClampRoundsToTheNearestTwentiethAndLimitsTheRange)
{
    const struct
    {
        double in;
        double out;
    } cases[] = {
        {1.0, 1.0},  {1.12, 1.1},  {1.125, 1.15}, {1.234, 1.25}, {1.374, 1.35},
        {0.5, 0.85}, {0.86, 0.85}, {0.874, 0.85}, {0.875, 0.9},  {2.0, 2.0},
        {2.02, 2.0}, {3.0, 2.0},   {-1.0, 0.85},  {1.15, 1.15},
    };
    for (const auto &testCase : cases)
        EXPECT_DOUBLE_EQ(AccessibilityState::clamp(testCase.in), testCase.out) << testCase.in;
}

// Each field is read on its own: one of the wrong type falls back to its default and leaves its
// neighbours alone, as the null scale beside a true boldText shows. Flags take only JSON booleans,
// so 1 does not count as true, while a whole number is a valid scale.
TEST_F(AccessibilityCubitTest, RestoresTheStoredSettings)
{
    const struct
    {
        const char *name;
        const char *stored;
        AccessibilityState restored;
    } cases[] = {
        {"nothing stored", nullptr, {}},
        {"all set",
         R"({"textScale": 1.5, "boldText": true, "highContrast": true, "reduceMotion": true})",
         {1.5, true, true, true}},
        {"a scale above the range", R"({"textScale": 3})", {2.0, false, false, false}},
        {"a scale below the range", R"({"textScale": 0.5})", {0.85, false, false, false}},
        {"a scale off the grid", R"({"textScale": 1.234})", {1.25, false, false, false}},
        {"a whole scale", R"({"textScale": 1})", {1.0, false, false, false}},
        {"a scale stored as text", R"({"textScale": "1.5"})", {}},
        {"a null scale",
         R"({"textScale": null, "boldText": true})",
         {std::nullopt, true, false, false}},
        {"flags stored as text", R"({"boldText": "true", "highContrast": 1})", {}},
        {"a partial object", R"({"reduceMotion": true})", {std::nullopt, false, false, true}},
        {"not an object", R"(true)", {}},
    };
    for (const auto &testCase : cases) {
        // Clears the last case's entry, since a case with a null stored writes nothing to replace
        // it.
        m_store.removeAll();
        if (testCase.stored)
            m_store.write(QStringLiteral("AccessibilityCubit"),
                          ordered_json::parse(testCase.stored));
        const AccessibilityCubit cubit;
        EXPECT_EQ(cubit.state(), testCase.restored) << testCase.name;
    }
}

TEST_F(AccessibilityCubitTest, SettersChangeOneSettingAndResetRestoresTheDefault)
{
    AccessibilityCubit cubit;
    EXPECT_TRUE(cubit.state().isDefault());
    cubit.setTextScale(1.12);
    // Compared exactly, so the rounding has to end on the same double as the literal; the dump
    // below depends on that too.
    EXPECT_EQ(cubit.state().textScale, 1.1);
    cubit.setTextScale(1.125);
    EXPECT_EQ(cubit.state().textScale, 1.15);
    cubit.setBoldText(true);
    cubit.setHighContrast(true);
    cubit.setReduceMotion(true);
    EXPECT_EQ(cubit.state(), (AccessibilityState{1.15, true, true, true}));
    EXPECT_FALSE(cubit.state().isDefault());
    EXPECT_EQ(m_store.value(QStringLiteral("AccessibilityCubit"))->dump(),
              R"({"textScale":1.15,"boldText":true,"highContrast":true,"reduceMotion":true})");

    cubit.setTextScale(std::nullopt);  // follow the device again
    EXPECT_EQ(cubit.state(), (AccessibilityState{std::nullopt, true, true, true}));
    // An absent scale is written as an explicit null; at() would throw if the key had been
    // dropped.
    EXPECT_EQ(m_store.value(QStringLiteral("AccessibilityCubit"))->at("textScale"), nullptr);
    cubit.reset();
    EXPECT_TRUE(cubit.state().isDefault());

    // Opening the same folder again plays a restart: had the reset not been stored, the new cubit
    // would bring back the three flags.
    vorna::PersistedStateStore::open(m_folder.path());
    EXPECT_TRUE(AccessibilityCubit().state().isDefault());
}

TEST(AccessibilityStateTest, CopyWithCanMakeTheTextScaleAbsent)
{
    const AccessibilityState state{1.5, true, false, false};
    EXPECT_EQ(state.copyWith({}), state);
    // copyWith has to tell a field left out from one given as empty: {} keeps 1.5, while an empty
    // optional replaces it with no scale.
    EXPECT_EQ(state.copyWith({.textScale = std::optional<double>()}),
              (AccessibilityState{std::nullopt, true, false, false}));
    EXPECT_EQ(state.copyWith({.textScale = std::optional(2.0)}),
              (AccessibilityState{2.0, true, false, false}));
    EXPECT_EQ(state.copyWith({.reduceMotion = true}), (AccessibilityState{1.5, true, false, true}));
}

// A scale set in the app replaces the device's, 1.5 over 1.15; without one the device's passes
// unchanged, even above the app's own limit of 2.0. The flags are combined with or, so the app can
// turn a setting on but cannot turn off one the device has on.
TEST(ApplyAccessibilityTest, TheAppsSettingsAddToTheDevicesOwn)
{
    const struct
    {
        const char *name;
        MediaSettings device;
        AccessibilityState state;
        bool deviceReducesMotion;
        MediaSettings merged;
    } cases[] = {
        {"defaults", {}, {}, false, {}},
        {"the app's text scale wins",
         {1.15, false, false, false},
         {1.5},
         false,
         {1.5, false, false, false}},
        {"following the device's text scale",
         {2.5, false, false, false},
         {},
         false,
         {2.5, false, false, false}},
        {"flags on in the app",
         {},
         {std::nullopt, true, true, true},
         false,
         {1.0, true, true, true}},
        {"flags on in the device only",
         {1.0, true, true, true},
         {},
         false,
         {1.0, true, true, true}},
        {"the device's reduce-motion flag", {}, {}, true, {1.0, false, false, true}},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(vorna::applyAccessibility(testCase.device, testCase.state,
                                            testCase.deviceReducesMotion),
                  testCase.merged)
            << testCase.name;
}

// The limit is strict: 2.0 does not stack and 2.05 does. As the app's own scale stops at 2.0, only
// a larger device scale that the app follows can stack the row.
TEST_F(AccessibilityCubitTest, StackedLayoutTurnsOnAboveTwiceTheNormalTextSize)
{
    QWidget root;
    QWidget row(&root);
    EXPECT_FALSE(vorna::useStackedLayout(&row));  // nothing provided: the platform's defaults

    AccessibilityCubit cubit;
    const struct
    {
        const char *name;
        double deviceScale;
        std::optional<double> appScale;
        bool stacked;
    } cases[] = {
        {"device 250 %, following it", 2.5, std::nullopt, true},
        {"device 250 %, app at its maximum", 2.5, 2.0, false},
        {"device 200 %, following it", 2.0, std::nullopt, false},
        {"device 205 %, following it", 2.05, std::nullopt, true},
        {"normal device", 1.0, std::nullopt, false},
    };
    for (const auto &testCase : cases) {
        cubit.setTextScale(testCase.appScale);
        // Lives for one pass of the loop, so its settings are withdrawn from root before the next
        // case provides its own.
        vorna::AccessibilityMediaQuery media(
            &root, cubit, MediaSettings{testCase.deviceScale, false, false, false});
        EXPECT_EQ(vorna::useStackedLayout(&row), testCase.stacked) << testCase.name;
    }
    EXPECT_FALSE(vorna::useStackedLayout(&row));  // the wrapper took its settings with it
}

TEST_F(AccessibilityCubitTest, TheMergedSettingsFollowTheHolder)
{
    QWidget root;
    QWidget page(&root);
    AccessibilityCubit cubit;
    vorna::AccessibilityMediaQuery media(&root, cubit);
    QSignalSpy changed(&media, &vorna::AccessibilityMediaQuery::changed);
    EXPECT_EQ(MediaSettings::of(&page), MediaSettings{});
    cubit.setTextScale(1.5);
    cubit.setBoldText(true);
    EXPECT_EQ(MediaSettings::of(&page), (MediaSettings{1.5, true, false, false}));
    EXPECT_EQ(changed.count(), 2);
    // The device's 1.0 is ignored because the app has its own 1.5. High contrast and reduced
    // motion both change here, yet the signal comes once, taking the count from 2 to 3.
    media.setDeviceSettings(MediaSettings{1.0, false, true, false}, true);
    EXPECT_EQ(MediaSettings::of(&page), (MediaSettings{1.5, true, true, true}));
    EXPECT_EQ(changed.count(), 3);
}

}  // namespace
