/*
 * Checks how the chosen theme mode and palette are restored, changed, published to listeners and
 * written back. Each cubit takes its state from the store that the fixture opens in a temporary
 * folder, and its setters notify listeners only when the state really changes. Stored values
 * therefore go in before a cubit is built, and opening the folder again shows what a restart would
 * find.
 */
#include "features/appearance/presentation/appearance_cubit.h"

#include "core/bloc/persisted_state_store.h"
#include "core/theme/vorna_palette_seed.h"
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using vorna::AppearanceCubit;
using vorna::AppearanceState;
using vorna::ThemeMode;

class AppearanceCubitTest : public testing::Test
{
protected:
    // Closes the store before m_folder is destroyed and its directory removed.
    void TearDown() override { vorna::PersistedStateStore::close(); }

    QTemporaryDir m_folder;
    vorna::JsonFileStore &m_store = vorna::PersistedStateStore::open(m_folder.path());
};

// Mode and palette are checked separately, so an unknown palette falls back to maroon but keeps
// the dark mode beside it. Both match by exact case: "DARK" gives the system mode and "Teal" gives
// maroon.
TEST_F(AppearanceCubitTest, RestoresTheStoredModeAndPalette)
{
    const struct
    {
        const char *name;
        const char *stored;
        AppearanceState restored;
    } cases[] = {
        {"nothing stored", nullptr, {ThemeMode::system, "maroon"}},
        {"dark blue", R"({"themeMode": "dark", "paletteKey": "blue"})", {ThemeMode::dark, "blue"}},
        {"light",
         R"({"themeMode": "light", "paletteKey": "forest"})",
         {ThemeMode::light, "forest"}},
        {"a mode in capitals",
         R"({"themeMode": "DARK", "paletteKey": "teal"})",
         {ThemeMode::system, "teal"}},
        {"a palette that does not exist",
         R"({"themeMode": "dark", "paletteKey": "purple"})",
         {ThemeMode::dark, "maroon"}},
        {"a palette in other case", R"({"paletteKey": "Teal"})", {ThemeMode::system, "maroon"}},
        {"no mode", R"({"paletteKey": "plum"})", {ThemeMode::system, "plum"}},
        {"values of other types",
         R"({"themeMode": 2, "paletteKey": ["red"]})",
         {ThemeMode::system, "maroon"}},
        {"nulls", R"({"themeMode": null, "paletteKey": null})", {ThemeMode::system, "maroon"}},
        {"not an object", R"([1, 2])", {ThemeMode::system, "maroon"}},
    };
    for (const auto &testCase : cases) {
        m_store.removeAll();
        if (testCase.stored)
            m_store.write(QStringLiteral("AppearanceCubit"), ordered_json::parse(testCase.stored));
        const AppearanceCubit cubit;
        EXPECT_EQ(cubit.state(), testCase.restored) << testCase.name;
    }
}

TEST_F(AppearanceCubitTest, SetPaletteTakesOnlyTheExactKeyOfAPalette)
{
    AppearanceCubit cubit;
    int published = 0;
    const auto subscription = cubit.listen([&](const AppearanceState &) { ++published; });
    for (const auto &seed : vorna::vornaPalettes()) {
        cubit.setPalette(seed.key);
        EXPECT_EQ(cubit.state().paletteKey, seed.key);
    }
    // A snapshot, because setting a palette already in force publishes nothing, so the count need
    // not equal the number of palettes.
    const int afterPalettes = published;
    // Relies on blue being the last palette in the list, since a refused key has to leave the last
    // accepted one in place.
    for (const char *key : {"Maroon", "purple", "", " blue"}) {
        cubit.setPalette(QString::fromLatin1(key));
        EXPECT_EQ(cubit.state().paletteKey, QStringLiteral("blue")) << key;
    }
    cubit.setPalette(QStringLiteral("blue"));  // already in force
    EXPECT_EQ(published, afterPalettes);
}

TEST_F(AppearanceCubitTest, ChoosingTheModeInForceChangesNothing)
{
    AppearanceCubit cubit;
    int published = 0;
    const auto subscription = cubit.listen([&](const AppearanceState &) { ++published; });
    cubit.setThemeMode(ThemeMode::system);
    // Also shows that listen does not report the current state on subscribing.
    EXPECT_EQ(published, 0);
    cubit.setThemeMode(ThemeMode::dark);
    cubit.setThemeMode(ThemeMode::dark);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(cubit.state(), (AppearanceState{ThemeMode::dark, "maroon"}));
}

TEST_F(AppearanceCubitTest, AChosenPaletteAndModeAreThereAfterARestart)
{
    {
        // Gone at the end of this block, so the state checked after it can come only from the
        // store.
        AppearanceCubit cubit;
        cubit.setPalette(QStringLiteral("blue"));
        cubit.setThemeMode(ThemeMode::dark);
    }
    // The palette was set first, yet themeMode comes first: the order of the keys belongs to the
    // state, not to the calls.
    EXPECT_EQ(m_store.value(QStringLiteral("AppearanceCubit"))->dump(),
              R"({"themeMode":"dark","paletteKey":"blue"})");
    vorna::PersistedStateStore::open(m_folder.path());
    const AppearanceCubit restarted;
    EXPECT_EQ(restarted.state(), (AppearanceState{ThemeMode::dark, "blue"}));
}

TEST(AppearanceStateTest, CopyWithReplacesOnlyTheGivenFields)
{
    const AppearanceState state{ThemeMode::light, "teal"};
    EXPECT_EQ(state.copyWith({}), state);
    EXPECT_EQ(state.copyWith({.themeMode = ThemeMode::dark}),
              (AppearanceState{ThemeMode::dark, "teal"}));
    EXPECT_EQ(state.copyWith({.paletteKey = "red"}), (AppearanceState{ThemeMode::light, "red"}));
}

}  // namespace
