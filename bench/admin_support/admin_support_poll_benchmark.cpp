// A poll of an unchanged 2,000-message conversation, as the administrators' thread reads it
// (the answer decoded into messages, then its count and last message set against those
// shown), against a plain JSON parse of the same answer.
#include "features/support/api/support_message_model.h"

#include "core/network/json_read.h"
#include "core/utils/json_parse.h"

#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace {

using Json = nlohmann::ordered_json;

// Built once, at the first call, and returned by reference, so both benchmarks read the same bytes
// and neither times the building. Order numbers run from 1000 to 2999 after the prefix, which
// keeps the texts equally long.
const QByteArray &threadAnswer()
{
    static const QByteArray answer = [] {
        Json messages = Json::array();
        for (int i = 0; i < 2000; ++i) {
            messages.push_back({{"id", "m" + std::to_string(i)},
                                {"senderRole", i % 2 ? "admin" : "dealer"},
                                {"text", "Order VOR-2603-00" + std::to_string(1000 + i) +
                                             " will be with the customer within the hour."},
                                {"createdAt", "2026-12-17T05:00:00Z"}});
        }
        return QByteArray::fromStdString(Json{{"messages", messages}}.dump());
    }();
    return answer;
}

// Parses the whole answer and turns each object under "messages" into a model; the cost of the
// parse is thus part of every poll.
std::vector<vorna::SupportMessageModel> decode(const QByteArray &answer)
{
    return vorna::json_read::objects(vorna::parseJson(answer), "messages",
                                     &vorna::SupportMessageModel::fromMap);
}

// The shown messages are decoded before the loop and so are not timed. In each round the sizes
// match, which makes the comparison go on to the last ids, both "m1999". Calling back() needs a
// conversation that is not empty, as this one is.
void unchangedPoll(benchmark::State &state)
{
    const QByteArray &answer = threadAnswer();
    const std::vector<vorna::SupportMessageModel> shown = decode(answer);
    for (auto _ : state) {
        const std::vector<vorna::SupportMessageModel> received = decode(answer);
        const bool differs =
            received.size() != shown.size() || received.back().id != shown.back().id;
        // Keeps the compiler from dropping the comparison, whose result nothing else uses.
        benchmark::DoNotOptimize(differs);
    }
    state.SetBytesProcessed(state.iterations() * answer.size());
}

// The baseline parses straight from the answer's buffer through a pointer range, without copying
// it first.
void plainParse(benchmark::State &state)
{
    const QByteArray &answer = threadAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Json::parse(answer.constData(), answer.constData() + answer.size()));
    state.SetBytesProcessed(state.iterations() * answer.size());
}

BENCHMARK(unchangedPoll)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainParse)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The factor 2.0 sets a poll against twice the time of the plain parse.
    return vorna::bench::runAndReportRatios(argc, argv, {{"unchangedPoll", "plainParse", 2.0}});
}
