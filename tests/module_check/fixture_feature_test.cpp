#include "edge_checker.h"
#include "module_manifest.h"
#include "render_options.h"
#include "render_target_registry.h"

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "fixture/app/features/fixture/presentation/fixture_cart.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace vorna;

// The generated feature list of the fixture tree calls its registration: the route builds its
// page, and the holder is the signed-in user's, made on first lookup and fresh after the
// session ends.
TEST(FixtureFeatureTest, TheFeatureListRegistersItsRouteAndSessionHolder)
{
    FeatureRegistry registry;
    registerFeatures(registry);

    RouteTable routes;
    registry.addRoutesTo(routes);
    QWidget root;
    const RouteTable::Builder *build = routes.find(QStringLiteral("/FixturePage"));
    ASSERT_NE(build, nullptr);
    RouteState state;
    state.path = QStringLiteral("/FixturePage");
    std::unique_ptr<QWidget> page((*build)(state, &root));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->findChild<QLabel *>(QStringLiteral("fixtureLabel")), nullptr);

    SessionScope session;
    ProviderScope::of(&root).provideSession(&session);
    registry.provideTo(&root, session);
    FixtureCart *cart = ProviderScope::find<FixtureCart>(&root);
    ASSERT_NE(cart, nullptr);
    cart->add();
    EXPECT_EQ(ProviderScope::find<FixtureCart>(&root)->lines(), 1);
    session.end();
    const FixtureCart *next = ProviderScope::find<FixtureCart>(&root);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->lines(), 0);
}

// The generated preview list registers its render target, which builds the page in the host.
TEST(FixtureFeatureTest, ThePreviewListRegistersItsRenderTarget)
{
    render::RenderTargetRegistry targets;
    render::registerPreviews(targets);
    EXPECT_EQ(targets.names(), QStringList{QStringLiteral("fixture_page")});
    const render::RenderTargetRegistry::Target *target =
        targets.find(QStringLiteral("fixture_page"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->frame, render::TargetFrame::page);
    QWidget host;
    const QWidget *built = target->build(target->name, render::RenderOptions{}, &host);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->parentWidget(), &host);
    EXPECT_THROW(targets.add({QStringLiteral("fixture_page")}, target->build),
                 std::invalid_argument);
}

// The manifest lists the feature's module and its preview module with their files, and the
// module check finds every file of the folder in a module and no fault of theirs.
TEST(FixtureFeatureTest, TheModuleCheckFindsTheFeatureAndItsPreview)
{
    module_check::ModuleManifest manifest =
        module_check::ModuleManifest::read(VORNA_FIXTURE_MANIFEST);
    const auto module = [&](const std::string &name) {
        const auto found = std::find_if(manifest.modules.begin(), manifest.modules.end(),
                                        [&](const auto &m) { return m.name == name; });
        return found == manifest.modules.end() ? nullptr : &*found;
    };
    const module_check::Module *feature = module("features_fixture");
    const module_check::Module *preview = module("features_fixture_preview");
    ASSERT_NE(feature, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(feature->preview);
    EXPECT_TRUE(preview->preview);
    const auto lists = [](const module_check::Module &m, const std::string &file) {
        return std::any_of(m.files.begin(), m.files.end(),
                           [&](const auto &path) { return path.generic_string().ends_with(file); });
    };
    EXPECT_TRUE(lists(*feature, "features/fixture/fixture_routes.cpp"));
    EXPECT_TRUE(lists(*preview, "features/fixture/preview/fixture_preview.cpp"));
    // The manifest lists the app's modules too, whose files lie outside this root.
    std::vector<std::string> faults;
    for (const std::string &fault : module_check::EdgeChecker(std::move(manifest)).check()) {
        if (fault.find("fixture") != std::string::npos)
            faults.push_back(fault);
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
