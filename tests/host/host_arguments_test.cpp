/*
 * Checks how command-line arguments become UTF-8 strings and how a project built from a data
 * folder exposes its paths and entry arguments through a view.
 */
#include "engine_project.h"

#include <gtest/gtest.h>

using vorna::host::collectUtf8Arguments;

namespace {

TEST(HostArgumentsTest, DropsTheProgramNameAndKeepsOrderSpacesAndEmptyArguments)
{
    const struct
    {
        std::vector<const char *> argv;
        std::vector<std::string> expected;
    } cases[] = {
        {{"vorna"}, {}},
        {{"vorna", "a", "b c", ""}, {"a", "b c", ""}},
        {{"vorna", "नमस्ते"}, {"नमस्ते"}},
        // Bytes that are not UTF-8 (a lone continuation byte, an overlong form).
        {{"vorna", "ok", "\x80", "\xc0\xaf"}, {"ok", "", ""}},
    };
    for (const auto &row : cases) {
        // The rows have no terminating null pointer, so the count passed here is what marks the
        // end of argv.
        EXPECT_EQ(collectUtf8Arguments(int(row.argv.size()), row.argv.data()), row.expected);
    }
}

TEST(HostArgumentsTest, ProjectPointsIntoTheDataFolder)
{
    const auto project = vorna::host::EngineProject::fromDataFolder("data", {"x"});
    EXPECT_EQ(project.appLibraryPath, "data/app.so");
    EXPECT_EQ(project.icuDataPath, "data/icudtl.dat");
    EXPECT_EQ(project.assetBundlePath, "data/vorna_assets");
    EXPECT_TRUE(project.entryPointName.empty());
    // Declared after project, so the view is destroyed first and project is still alive while the
    // argument pointers are read.
    const vorna::host::EngineProjectView view(project);
    ASSERT_EQ(view.get()->entryArgumentCount, 1);
    EXPECT_STREQ(view.get()->entryArguments[0], "x");
}

}  // namespace
