// The dealer's desk: a frame of 500 painted order cards while they scroll, a fleet refresh
// that gives the 50 cards on the road new badge texts (a repaint), and one that moves the
// badges to 50 other cards (they take their height again), each against the 16 ms of one
// frame at 60 Hz. The badges come from the root's fleet over tracking's holder, its loader
// answering from memory.
#include "desk_fleet_feed.h"

#include "features/desk/presentation/cubit/dealer_order_list_state.h"
#include "features/desk/api/desk_fleet.h"
#include "features/desk/presentation/views/desk_tab_body.h"

#include "core/widget/lists/paged_list_view.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

std::vector<vorna::OrderV2Model> deskOrders(int count)
{
    const char *statuses[] = {"placed", "accepted", "out_for_delivery", "arrived"};
    std::vector<vorna::OrderV2Model> orders;
    for (int i = 0; i < count; ++i) {
        orders.push_back(vorna::OrderV2Model::fromMap(
            {{"_id", "ord_" + std::to_string(i)},
             {"orderNumber", "VOR-2612-" + std::to_string(100000 + i)},
             {"status", statuses[i % 4]},
             {"lines",
              {{{"kind", "refill_exchange"},
                {"qty", 2},
                {"brandId", "b1"},
                {"brandNameSnapshot", "Himalayan Gas"}},
               {{"kind", "delivery_fee"}, {"lineTotal", 50}}}},
             {"totals", {{"grandTotal", 3870}}},
             {"delivery", {{"text", "Baneshwor-10, Kathmandu, near the temple gate"}}},
             {"contact", {{"name", "Sita Sharma"}, {"phone", "9812345678"}}},
             {"assignedToUserId", "u7"},
             {"payment", {{"method", "cash"}, {"state", "unpaid"}}}}));
    }
    return orders;
}

struct Stage
{
    vorna::bench::ThemedWindow themed;
    vorna::DeskTabBody *body = nullptr;
    std::unique_ptr<vorna::DeskFleet> fleet;
    // Which fleet refresh is shown: the badges' text, and which orders have one.
    int fleetRound = 0;
    int fleetShift = 0;
};
Stage *stage = nullptr;

// 50 deliveries on the road, every tenth order from the shift on, 1 to 9 minutes away.
QCoro::Task<std::vector<vorna::FleetItem>> onTheRoad()
{
    std::vector<vorna::FleetItem> items;
    for (int index = 0; index < 500; ++index) {
        if ((index + stage->fleetShift) % 10 != 0)
            continue;
        items.push_back({.orderId = QStringLiteral("ord_%1").arg(index),
                         .vehicle = vorna::DeliveryVehicle::motorcycle,
                         .state = vorna::TrackState::live,
                         .position = vorna::TrackPoint{.lat = 27.7, .lng = 85.3},
                         .progress = vorna::TrackProgress{
                             .remainingS = 60 * (1 + stage->fleetRound % 9), .approx = false}});
    }
    co_return items;
}

void scrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, stage->body->list());
}

void fleetRefresh(benchmark::State &state)
{
    vorna::bench::renderFrames(state, stage->body->list()->viewport(), [] {
        ++stage->fleetRound;
        stage->fleet->refresh();
    });
}

void fleetMove(benchmark::State &state)
{
    vorna::bench::renderFrames(state, stage->body->list()->viewport(), [] {
        ++stage->fleetShift;
        stage->fleet->refresh();
    });
}

using vorna::bench::frameBudget;

BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(fleetRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(fleetMove)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    Stage shared;
    stage = &shared;
    QWidget *window = &shared.themed.window();
    const std::unique_ptr<vorna::DeskFleetSource> fleets =
        vorna::makeDeskFleets([](const QString &) { return onTheRoad; });
    shared.fleet = fleets->make(QStringLiteral("d1"), window);
    shared.body = new vorna::DeskTabBody(
        {.cards = {
             .staffName = [](const QString &) { return QStringLiteral("Ram Thapa"); },
             .fleetBadge = [](const QString &orderId) { return stage->fleet->badgeFor(orderId); }}},
        window);
    QObject::connect(shared.fleet.get(), &vorna::DeskFleet::changed, shared.body,
                     &vorna::DeskTabBody::refreshCards);
    shared.themed.show({420, 860}, {shared.body});
    vorna::DealerOrderTab tab{
        .status = vorna::DealerOrderListStatus::loaded, .orders = deskOrders(500), .total = 500};
    shared.body->show(tab, {});
    shared.fleet->refresh();
    shared.body->list()->doItemsLayout();
    const int result = vorna::bench::runAndReportRatios(argc, argv,
                                                        {{"scrollFrame", "frameBudget", 0.25},
                                                         {"fleetRefresh", "frameBudget", 0.25},
                                                         {"fleetMove", "frameBudget"}});
    shared.fleet.reset();
    return result;
}
