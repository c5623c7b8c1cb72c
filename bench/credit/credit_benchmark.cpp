// A credit account with a ledger of 5,000 entries: decoding it into the account document
// against a plain JSON parse of the same answer.
#include "features/credit/api/credit_account_detail_model.h"

#include "core/utils/json_parse.h"

#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace {

using Json = nlohmann::ordered_json;

const QByteArray &ledgerAnswer()
{
    static const QByteArray answer = [] {
        const char *kinds[] = {"charge", "settlement", "lend", "lend_return", "dispute"};
        Json entries = Json::array();
        for (int i = 0; i < 5000; ++i) {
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
    }();
    return answer;
}

void decodeLedger(benchmark::State &state)
{
    const QByteArray &answer = ledgerAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vorna::CreditAccountDetailModel::fromMap(vorna::parseJson(answer)));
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

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return vorna::bench::runAndReportRatios(argc, argv, {{"decodeLedger", "plainParse", 2.0}});
}
