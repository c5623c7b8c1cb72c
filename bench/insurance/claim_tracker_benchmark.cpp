// A claim tracker of 200 steps, 200 documents and 200 checklist rows: decoding it into the
// tracker document against a plain JSON parse of the same answer.
#include "features/insurance/api/claim_tracker_model.h"

#include "core/utils/json_parse.h"

#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace {

using Json = nlohmann::ordered_json;

// The answer is built by the lambda on the first call and kept in a static, so both benchmarks
// read the very same bytes. Each takes its reference before its timing loop, which keeps the
// building out of the measured time.
const QByteArray &trackerAnswer()
{
    static const QByteArray answer = [] {
        const char *stages[] = {"submitted", "merchant_verified", "insurer_review", "decided",
                                "paid"};
        Json steps = Json::array();
        Json evidence = Json::array();
        Json rows = Json::array();
        // The remainders mix the flags: steps 0, 3, 6 and so on up to 198 are done (67 of them),
        // 0, 7, 14 up to 196 are blocked (29), and just step 199 is current. Step 21 is both done
        // and blocked.
        for (int i = 0; i < 200; ++i) {
            steps.push_back({{"stage", stages[i % 5]},
                             {"done", i % 3 == 0},
                             {"current", i == 199},
                             {"notApplicable", false},
                             {"blocked", i % 7 == 0},
                             {"rejected", false}});
            evidence.push_back({{"_id", "e" + std::to_string(i)},
                                {"docType", "bill"},
                                {"documentId", "d" + std::to_string(i)},
                                {"state", "uploaded"},
                                {"forAppeal", false}});
            rows.push_back({{"docType", "hospital"},
                            {"state", "rejected"},
                            {"ready", false},
                            {"rejectNote", "The discharge sheet is cut off at the bottom."}});
        }
        // A brace list made up of pairs that start with a string becomes a JSON object, and
        // ordered_json dumps the keys in the order written here.
        Json body = {{"claim",
                      {{"_id", "c1"},
                       {"claimNumber", "CLM-2026-0042"},
                       {"stage", "paid"},
                       {"decision", "approved"},
                       {"paidAmount", 11000},
                       {"amountClaimed", 12500},
                       {"appealFiledAt", "2026-04-02T10:00:00Z"}}},
                     {"steps", steps},
                     {"evidence", evidence},
                     {"checklist", {{"rows", rows}, {"readyCount", 0}, {"total", 200}}},
                     {"appealAllowed", true}};
        return QByteArray::fromStdString(body.dump());
    }();
    return answer;
}

void decodeTracker(benchmark::State &state)
{
    const QByteArray &answer = trackerAnswer();
    // Each iteration parses the text again and then builds the model, so the time includes the
    // parse as well as the mapping.
    for (auto _ : state)
        benchmark::DoNotOptimize(vorna::ClaimTrackerModel::fromMap(vorna::parseJson(answer)));
    state.SetBytesProcessed(state.iterations() * answer.size());
}

void plainParse(benchmark::State &state)
{
    const QByteArray &answer = trackerAnswer();
    // The pointer pair gives the parser the exact byte range, without a copy into a std::string.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Json::parse(answer.constData(), answer.constData() + answer.size()));
    state.SetBytesProcessed(state.iterations() * answer.size());
}

BENCHMARK(decodeTracker)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainParse)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The two names must equal the function names given to BENCHMARK above, since those are the
    // names the runs are registered under.
    return vorna::bench::runAndReportRatios(argc, argv, {{"decodeTracker", "plainParse", 2.0}});
}
