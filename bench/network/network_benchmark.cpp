// The REST client's hot paths, each against a baseline measured in the same run: a memory
// cache hit against a plain map lookup of the same key, 100 identical concurrent GETs
// against one GET, and decoding a 1,000-order page into ordered_json against QJsonDocument.
#include "core/config/dot_env.h"
#include "core/network/api_service_v2.h"
#include "core/network/stack/qt_network_stack.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_parse.h"
#include "flavors.h"

#include "fake_platform_server.h"
#include "fake_secure_store.h"
#include "ratio_report.h"
#include "run_task.h"
#include "same_json.h"

#include <QCoro/QCoroTask>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiServiceV2;
using vorna::test::runTask;

// The platform's server and the stores a client needs, for the whole run.
struct Platform
{
    // Runs after the members below are built, so the storage and the server already exist. The
    // production flavour goes with the VORNA_PROD_URL entry, which holds the local server's
    // address, and a client request for "/brands" arrives there as "/v2/brands".
    Platform()
    {
        storage.setSecureStorageRun(QStringLiteral("run_1"));
        storage.setIsFirstRun();
        vorna::F::currentFlavor = vorna::Flavor::vornaProd;
        vorna::DotEnv::loadFromText("VORNA_PROD_URL=" + server.baseUrl().toString().toUtf8() +
                                    "/\n");
        server.on("GET", "/v2/brands",
                  vorna::test::ScriptedResponse::json(200, R"([{"id":1,"name":"Nepal Gas"}])"));
    }

    // Declaration order matters here: the folder must exist before the store opens a path in it,
    // and the store is opened before the storage object is built. Destruction runs the other way,
    // so the temporary folder is removed last.
    QTemporaryDir folder;
    // Only a reference is held; this struct does not own the store.
    vorna::JsonFileStore &store = vorna::GetSetStorage::openStore(folder.path());
    vorna::GetSetStorage storage;
    vorna::test::FakeSecureStore secure;
    vorna::test::FakePlatformServer server;
};

// Points to a local of main, since benchmark functions receive nothing but their state; it must be
// set before they run.
Platform *platform = nullptr;

void memoryCacheHit(benchmark::State &state)
{
    ApiServiceV2 api;
    // This first request, outside the timed loop, fills the memory cache, so that the loop
    // measures hits and not the network.
    runTask(api.get(QStringLiteral("/brands")));
    for (auto _ : state)
        benchmark::DoNotOptimize(runTask(api.get(QStringLiteral("/brands"))));
}

void plainMapLookup(benchmark::State &state)
{
    std::map<QString, std::shared_ptr<const Json>> entries;
    // The 64 filler keys begin with the same "anonymous|/" as the key looked up, so a comparison
    // has to read past 11 equal characters before it can tell them apart.
    for (int i = 0; i < 64; ++i)
        entries[QStringLiteral("anonymous|/path/%1|").arg(i)] = std::make_shared<const Json>(i);
    entries[QStringLiteral("anonymous|/brands|")] =
        std::make_shared<const Json>(Json::parse(R"([{"id":1,"name":"Nepal Gas"}])"));
    // The key is built once outside the loop; only the search and the copy of the JSON value are
    // timed. The copy belongs in the baseline because the client's get also yields a Json by
    // value.
    const QString key = QStringLiteral("anonymous|/brands|");
    for (auto _ : state)
        benchmark::DoNotOptimize(Json(*entries.find(key)->second));
}

// Takes the vector by value, so the tasks live in this coroutine's frame until the last one has
// finished. QCoro tasks start when they are created, so awaiting them in turn only collects
// results and does not make the requests run one after another.
QCoro::Task<void> awaitAll(std::vector<QCoro::Task<Json>> tasks)
{
    for (auto &task : tasks)
        co_await task;
}

void concurrentIdenticalGets(benchmark::State &state)
{
    ApiServiceV2 api;
    for (auto _ : state) {
        // Without this the second iteration would be answered from memory, no request would reach
        // the server, and the check below would fail.
        ApiServiceV2::clearMemoryCache();
        // The server's log is emptied as well, so that the count below covers this iteration
        // alone.
        platform->server.clearRequests();
        std::vector<QCoro::Task<Json>> tasks;
        tasks.reserve(100);
        for (int i = 0; i < 100; ++i)
            tasks.push_back(api.get(QStringLiteral("/brands")));
        runTask(awaitAll(std::move(tasks)));
        // A count other than 1 marks the benchmark as failed, as a time for 100 separate requests
        // would say nothing about merging.
        if (platform->server.requestCount("GET", "/v2/brands") != 1)
            state.SkipWithError("identical GETs were not merged into one request");
    }
}

void singleGet(benchmark::State &state)
{
    ApiServiceV2 api;
    for (auto _ : state) {
        // Cleared in each iteration, as in the concurrent case, so that both sides of the ratio
        // pay for the clearing and for one real request.
        ApiServiceV2::clearMemoryCache();
        benchmark::DoNotOptimize(runTask(api.get(QStringLiteral("/brands"))));
    }
}

// About 1 MB: one page of 1,000 orders as the order list answers them.
const QByteArray &orderPage()
{
    // A function-local static is built once, on the first call; later calls return the same bytes,
    // so both decoders read identical input and the building stays out of their loops.
    static const QByteArray page = [] {
        Json orders = Json::array();
        for (int i = 0; i < 1000; ++i) {
            Json lines = Json::array();
            for (int l = 0; l < 3; ++l) {
                lines.push_back({{"kind", l == 0 ? "refill" : "newCylinder"},
                                 {"brandId", "brand-" + std::to_string(l)},
                                 {"brandName", "Himalayan Gas"},
                                 {"size", "14.2kg"},
                                 {"qty", l + 1},
                                 {"unitPrice", 1910.0 + l},
                                 {"deposit", l == 0 ? 0 : 3500}});
            }
            // Fields vary with the index so that the records are not identical: i = 3 gives id
            // "ord_100003", number 5003, status "delivered", latitude 27.69153 and paid false.
            orders.push_back({{"id", "ord_" + std::to_string(100000 + i)},
                              {"number", 5000 + i},
                              {"status", i % 3 == 0 ? "delivered" : "pending"},
                              {"createdAt", "2026-12-15T06:30:00.000Z"},
                              {"customer",
                               {{"id", "cus_" + std::to_string(i)},
                                {"name", "Sita Sharma"},
                                {"phone", "+9779812345678"},
                                {"address", "Baneshwor-10, Kathmandu, near the temple gate"},
                                {"lat", 27.6915 + i * 1e-5},
                                {"lng", 85.342 + i * 1e-5}}},
                              {"lines", lines},
                              {"total", 7430.5},
                              {"paid", i % 2 == 0},
                              {"note", "Call before arriving; the gate is on the left."}});
        }
        Json body = {{"items", orders}, {"nextCursor", "c_1000"}, {"total", 18234}};
        return QByteArray::fromStdString(body.dump());
    }();
    return page;
}

void decodeOrderedJson(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorna::parseJson(page));
    // Iterations times page size lets the library print a throughput next to the time.
    state.SetBytesProcessed(state.iterations() * page.size());
}

void decodeQJsonDocument(benchmark::State &state)
{
    const QByteArray &page = orderPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}

}  // namespace

BENCHMARK(memoryCacheHit);
BENCHMARK(plainMapLookup);
BENCHMARK(concurrentIdenticalGets)->Unit(benchmark::kMicrosecond);
BENCHMARK(singleGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(decodeOrderedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeQJsonDocument)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin during construction. Unlike
    // a default, this replaces a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode sends QStandardPaths to separate locations, so the run does not touch the user's
    // own settings and caches.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    vorna::useLinkedNetworkStack();
    Platform shared;
    platform = &shared;
    // This first call also builds the page, before any benchmark asks for it.
    std::printf("order page: %.2f MB\n", orderPage().size() / 1e6);
    // Speed counts only for the value nlohmann's parser builds.
    const QByteArray &page = orderPage();
    // Both sides parse the same bytes, and a difference ends the program with status 1 before any
    // timing.
    if (!vorna::test::sameJson(vorna::parseJson(page),
                               Json::parse(page.constData(), page.constData() + page.size()))) {
        std::fprintf(stderr, "the order page reads differently from nlohmann's parse\n");
        return 1;
    }
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"memoryCacheHit", "plainMapLookup", 5.0},
                                             // Kept where it stands: merging, not speed.
                                             {"concurrentIdenticalGets", "singleGet", 3.0},
                                             {"decodeOrderedJson", "decodeQJsonDocument", 2.0}});
}
