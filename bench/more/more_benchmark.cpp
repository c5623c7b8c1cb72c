// A keystroke in the More tab's search: the cards rebuilt for a query and for the empty one,
// against the 16 ms of one frame.
#include "features/more/more_pages_routes.h"
#include "features/more/more_routes.h"
#include "features/more/presentation/more_catalogue.h"
#include "features/more/presentation/setting_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Times the search of the setting page by switching between the query "a" and the empty query, so
// successive iterations alternate between filtering the cards and restoring them. The setup is
// untimed: routes are registered first, then the navigator is shown and sent to the page, and
// pending events are processed before the page is looked up.
void searchKeystroke(benchmark::State &state)
{
    vorna::bench::ThemedWindow themed;
    vorna::RouteTable routes;
    vorna::addMoreRoutes(routes);
    // Every tile's page stands in, so that the page shows the whole catalogue.
    for (const vorna::MoreGroupSpec &group : vorna::buildMoreGroups(
             &themed.window(), {}, false, vorna::UserType::customer, std::nullopt)) {
        for (const vorna::MoreTileSpec &tile : group.tiles) {
            // Tiles without a route are skipped, and a route that addMoreRoutes has already
            // registered keeps its real page; only the remaining ones get an empty widget.
            if (tile.route && !routes.contains(*tile.route))
                routes.add(*tile.route, [](const vorna::RouteState &, QWidget *parent) {
                    return new QWidget(parent);
                });
        }
    }
    auto *navigator = new vorna::VornaNavigator(routes);
    themed.show(QSize(420, 860), {navigator});
    navigator->go(vorna::kSettingRoute.path());
    QCoreApplication::processEvents();
    auto *page = qobject_cast<vorna::SettingPage *>(navigator->currentPage());
    bool typed = false;
    for (auto _ : state) {
        page->search(typed ? QString() : QStringLiteral("a"));
        typed = !typed;
        // Resizing to the new size hint brings the layout work into the timed step, which would
        // otherwise wait for the event loop.
        page->adjustSize();
    }
}

using vorna::bench::frameBudget;

BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"searchKeystroke", "frameBudget", 0.25}});
}
