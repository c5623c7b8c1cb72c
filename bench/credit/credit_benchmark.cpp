// A credit account with a ledger of 5,000 entries: decoding it into the account document
// against a plain JSON parse of the same answer. The dealer's page of an account with 1,000
// entries: a frame while the page scrolls through its painted ledger, against the 16 ms of one
// frame at 60 Hz.
#include "features/credit/api/credit_account_detail_model.h"
#include "features/credit/api/credit_account_ref.h"
#include "features/credit/presentation/dealer/dealer_credit_account_cubit.h"
#include "features/credit/presentation/dealer/dealer_credit_account_detail_page.h"

#include "core/utils/json_parse.h"
#include "core/widget/lists/paged_list_view.h"

#include "bench_application.h"
#include "bench_platform.h"
#include "fake_platform_server.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "render_frames.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QThread>
#include <QScrollBar>

#include <cstdio>
#include <functional>

namespace {

using Json = nlohmann::ordered_json;

// Compares decoding a credit ledger with a plain parse of the same bytes, and times the scrolling
// of a dealer's account page. accountWithLedger builds the answer for both: ledgerAnswer keeps one
// of 5,000 entries for the two parsers, and main scripts one of 1,000 on the fake server for the
// page. The page loads over that server, so main has to wait for its rows and then find the scroll
// area around them before the benchmarks start, since ledgerScrollFrame reads pageScroll.
QByteArray accountWithLedger(int entryCount)
{
    {
        const char *kinds[] = {"charge", "settlement", "lend", "lend_return", "dispute"};
        // Starting from an explicit array keeps the answer a list even for zero entries, where a
        // default Json would be null.
        Json entries = Json::array();
        for (int i = 0; i < entryCount; ++i) {
            // Entry 2 is a lend of -1500 with a deposit of 2500, entry 7 a lend of 1850 with the
            // same deposit; the other kinds carry a deposit of 0. cylQty is the sum of the two
            // cylinder quantities below it.
            entries.push_back(
                {{"id", "t" + std::to_string(i)},
                 {"kind", kinds[i % 5]},
                 {"amount", i % 2 ? 1850 : -1500},
                 {"deposit", i % 5 == 2 ? 2500 : 0},
                 {"cylQty", 2},
                 {"cylinders",
                  {{{"brandId", "b1"},
                    {"brandNameSnapshot", "Prima Gas"},
                    {"type", "full"},
                    {"qty", 1}},
                   {{"brandId", "b2"}, {"brandName", "Nepal Gas"}, {"type", "empty"}, {"qty", 1}}}},
                 {"note", "Two refills, one empty back"},
                 {"occurredAt", "2026-12-15T06:30:00.000Z"}});
        }
        // The library turns a brace list of pairs that start with a string into an object, and
        // other lists into arrays. The extra braces around perBrand and lent therefore make arrays
        // of one object; dropping a pair would change the shape of the answer.
        Json body = {
            {"account",
             {{"id", "a1"},
              {"dealerId", "d1"},
              {"contactPhone", "9800000000"},
              {"name", "Ram Kirana"},
              {"balance", 4850},
              {"cylinders", 2},
              {"limitAmount", 10000},
              {"rate", 1850}}},
            {"perBrand",
             {{{"brandName", "Prima Gas"}, {"full", 2}, {"half", 0}, {"empty", -1}, {"total", 1}}}},
            {"transactions", entries},
            {"lent", {{{"brandId", "b1"}, {"brandName", "Prima Gas"}, {"out", 2}}}}};
        return QByteArray::fromStdString(body.dump());
    }
}

const QByteArray &ledgerAnswer()
{
    // Built on the first call and kept, so both parsers read the same bytes.
    static const QByteArray answer = accountWithLedger(5000);
    return answer;
}

QScrollArea *pageScroll = nullptr;

// Runs the event loop until done holds, for at most 30 s of the wall clock: the fake server
// answers from its own thread.
void waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    // The condition is tested first, so one that already holds returns at once. A timeout is not
    // reported to the caller.
    while (!done() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Gives the server's thread time to run instead of spinning on an empty event queue.
        QThread::msleep(1);
    }
}

void ledgerScrollFrame(benchmark::State &state)
{
    vorna::bench::scrollFrames(state, pageScroll);
}

using vorna::bench::frameBudget;

void decodeLedger(benchmark::State &state)
{
    // Fetched before the loop, so that building the text is not timed.
    const QByteArray &answer = ledgerAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vorna::CreditAccountDetailModel::fromMap(vorna::parseJson(answer)));
    // Bytes over all laps, from which the library reports a throughput.
    state.SetBytesProcessed(state.iterations() * answer.size());
}

void plainParse(benchmark::State &state)
{
    const QByteArray &answer = ledgerAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Json::parse(answer.constData(), answer.constData() + answer.size()));
    state.SetBytesProcessed(state.iterations() * answer.size());
}

BENCHMARK(decodeLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(ledgerScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    vorna::bench::BenchPlatform platform;
    vorna::test::FakePlatformServer &server = platform.server();
    // Scripted before the page exists, so that no request can come too early. The ids in the path
    // must match those of the CreditAccountRef below.
    server.on("GET", "/v2/dealers/d1/credit-accounts/a1",
              vorna::test::ScriptedResponse::json(200, accountWithLedger(1000)));
    vorna::bench::ThemedWindow themed;
    auto *page = new vorna::DealerCreditAccountDetailPage(
        std::make_unique<vorna::DealerCreditAccountCubit>(vorna::CreditAccountRef{
            .dealerId = QStringLiteral("d1"), .accountId = QStringLiteral("a1")}),
        &themed.window());
    themed.show({420, 860}, {page});
    // Rows in the model are not enough: the ledger must also have its full height, and 50000 for
    // 1,000 rows is 50 pixels a row. The model is tested first because it may not be set yet.
    waitUntil([page] {
        return page->ledger()->rowsModel() && page->ledger()->rowsModel()->rowCount() == 1000 &&
               page->ledger()->height() > 50000;
    });
    // Climbs from the list through its parents and stops at the nearest scroll area, as the loop
    // ends once pageScroll is set.
    for (QWidget *up = page->list(); up && !pageScroll; up = up->parentWidget())
        pageScroll = qobject_cast<QScrollArea *>(up);
    // A maximum above 0 means the content is taller than the view; before that there is no
    // distance to scroll.
    waitUntil([] { return pageScroll && pageScroll->verticalScrollBar()->maximum() > 0; });
    if (const auto *error = page->cubit().state().as<vorna::DealerCreditAccountError>())
        std::fprintf(stderr, "the account could not be read: %s\n", qPrintable(error->code));
    return vorna::bench::runAndReportRatios(argc, argv,
                                            {{"decodeLedger", "plainParse", 2.0},
                                             {"ledgerScrollFrame", "frameBudget", 0.25}});
}
