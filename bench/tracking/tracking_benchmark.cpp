// The tracking maps' frames against the 16 ms of one frame at 60 Hz (a sleep of that length in
// the same run): the live map's glide along a 2,000-point road route (the rider's point, the
// route still ahead and the map drawn each frame) and the fleet map with 200 deliveries
// (400 markers) while panning. No tiles are drawn; map_benchmark measures those.
#include "features/tracking/presentation/cubit/fleet_cubit.h"
#include "features/tracking/presentation/fleet_map_page.h"
#include "features/tracking/presentation/widgets/live_delivery_map.h"

#include "core/widget/map/vorna_map.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QTest>

#include <cmath>

namespace {

using nlohmann::ordered_json;
using vorna::DeliveryTrackModel;
using vorna::FleetItem;

constexpr int kRoutePoints = 2000;
constexpr int kFleetItems = 200;

// One value of Google's encoded polyline format.
std::string encodedValue(qint64 value)
{
    // Moves the sign into the lowest bit, so small negative values stay short: 1 becomes 2 and -1
    // becomes 1.
    qint64 bits = value < 0 ? ~(value << 1) : (value << 1);
    std::string out;
    // Writes five bits at a time, lowest first, with 0x20 set on every group but the last. For 40,
    // bits is 80: the first group is 16, written as 48 + 63 = 'o', and the rest is 2, written as 2
    // + 63 = 'A'.
    while (bits >= 0x20) {
        out += char((0x20 | (bits & 0x1f)) + 63);
        bits >>= 5;
    }
    out += char(bits + 63);
    return out;
}

// A winding road of kRoutePoints points south-east of the centre of Kathmandu.
std::string windingRoute()
{
    std::string text;
    qint64 lastLat = 0;
    qint64 lastLng = 0;
    for (int i = 0; i < kRoutePoints; ++i) {
        // Each point lies 2 units of 1e-5 degrees further south and east, and the sine sways the
        // latitude by up to 40 units, one wave in about 94 points. The last point comes within
        // about 0.0004 degrees of the destination in liveTrack.
        const qint64 lat =
            std::llround((27.7172 - i * 0.00002 + 0.0004 * std::sin(i / 15.0)) * 1e5);
        const qint64 lng = std::llround((85.3240 + i * 0.00002) * 1e5);
        // The format stores differences, the first one from zero. Subtracting rounded values keeps
        // rounding errors from adding up along the route.
        text += encodedValue(lat - lastLat) + encodedValue(lng - lastLng);
        lastLat = lat;
        lastLng = lng;
    }
    return text;
}

// The rider's position is the route's first point, so the whole route is still ahead.
DeliveryTrackModel liveTrack()
{
    return DeliveryTrackModel::fromMap(
        {{"state", "live"},
         {"pollSeconds", 6},
         {"position", {{"lat", 27.7172}, {"lng", 85.3240}, {"at", "2026-03-01T05:20:00Z"}}},
         {"destination", {{"lat", 27.6772}, {"lng", 85.3640}}},
         {"route", {{"polyline", windingRoute()}, {"distanceM", 6000}}}});
}

std::vector<FleetItem> fleetItems()
{
    std::vector<FleetItem> items;
    for (int i = 0; i < kFleetItems; ++i) {
        // The remainders spread the deliveries over a fixed pattern, the same in each run. For i =
        // 1 they are 37 and 61, which gives 27.7172 - 13 * 0.0004 = 27.7120 and 85.324 + 11 *
        // 0.0007 = 85.3317.
        const double lat = 27.7172 + ((i * 37) % 100 - 50) * 0.0004;
        const double lng = 85.324 + ((i * 61) % 100 - 50) * 0.0007;
        items.push_back(FleetItem::fromMap(
            {{"orderId", QStringLiteral("o%1").arg(i).toStdString()},
             {"orderNumber", "VOR-2603-" + std::to_string(100000 + i)},
             {"agent", {{"name", "Agent " + std::to_string(i)}, {"phone", "98000000"}}},
             {"state", "live"},
             {"late", i % 7 == 0},
             {"position", {{"lat", lat}, {"lng", lng}, {"at", "2026-03-01T05:20:00Z"}}},
             {"destination", {{"lat", lat + 0.003}, {"lng", lng - 0.002}}},
             {"progress", {{"remainingS", 60 * i}}}}));
    }
    return items;
}

// Stands in for a network loader: it finishes without suspending.
QCoro::Task<std::vector<FleetItem>> loadFleet()
{
    co_return fleetItems();
}

// What main builds and the benchmark functions use through the global pointer, since they receive
// only their state.
struct Stage
{
    vorna::bench::ThemedWindow themed;
    vorna::LiveDeliveryMap *live = nullptr;
    vorna::FleetMapPage *fleet = nullptr;
};
Stage *stage = nullptr;

void glideFrame(benchmark::State &state)
{
    DeliveryTrackModel track = liveTrack();
    // Moves the rider by 0.01 degrees each way, close to route point 500 (500 * 0.00002), so that
    // the new track gives the glide a distance to cover.
    track.position->lat -= 0.01;
    track.position->lng += 0.01;
    stage->live->setTrack(track);
    // Stopped so that the loop alone sets the animation's time and the clock does not advance it
    // between frames.
    stage->live->glide().stop();
    const int duration = stage->live->glide().duration();
    int time = 0;
    for (auto _ : state) {
        // Advances 16 ms a frame and wraps before the end: with a duration of 1000, 992 is
        // followed by 1008 % 1000 = 8.
        time = (time + 16) % duration;
        stage->live->glide().setCurrentTime(time);
        // repaint() draws at once, inside the timed iteration, where update() would only queue the
        // drawing.
        stage->live->map()->repaint();
    }
}

void fleetFrame(benchmark::State &state)
{
    vorna::VornaMap *map = stage->fleet->map();
    int step = 0;
    for (auto _ : state) {
        // 40 frames of (6, 3) add up to (240, 120) and the next 40 take that back, so the camera
        // stays near the markers however many iterations run.
        const double direction = (step++ / 40) % 2 == 0 ? 1.0 : -1.0;
        map->setCamera(map->camera()->pannedBy(QPointF(6, 3) * direction));
        map->repaint();
    }
}

using vorna::bench::frameBudget;

BENCHMARK(glideFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(fleetFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    // Declared after the application, so the widgets are destroyed before it.
    Stage shared;
    stage = &shared;
    QWidget *window = &shared.themed.window();
    shared.live = new vorna::LiveDeliveryMap(liveTrack(), 300, window);
    shared.fleet = new vorna::FleetMapPage(
        {.title = QStringLiteral("Fleet"), .cubit = std::make_unique<vorna::FleetCubit>(loadFleet)},
        window);
    shared.themed.show({1280, 1440}, {shared.live, shared.fleet});
    // Waits up to 10 s for the fleet, and reads the markers only once it has loaded. Each delivery
    // must show two markers, its position and its destination; otherwise the run ends with 1
    // instead of timing a map with too little on it.
    if (!QTest::qWaitFor([&] { return shared.fleet->shownBody() == QLatin1String("loaded"); },
                         10'000) ||
        shared.fleet->map()->markers().size() != 2 * kFleetItems) {
        std::fprintf(stderr, "the fleet did not load\n");
        return 1;
    }
    // Lets pending events run before the timing starts.
    QTest::qWait(50);
    std::printf("route of %zu points decoded; fleet of %lld markers\n",
                shared.live->decodedRoute().size(),
                static_cast<long long>(shared.fleet->map()->markers().size()));
    // A target of 1.0 lets a frame take as long as the whole 16 ms sleep.
    return vorna::bench::runAndReportRatios(
        argc, argv, {{"glideFrame", "frameBudget", 1.0}, {"fleetFrame", "frameBudget", 1.0}});
}
