// The till with 60 brands: a tile tap (one more cylinder of a brand) laid into the brand
// grid, the cart lines and the total row, and what changed painted again (the tapped tile,
// the cart and the total), against the 16 ms of one frame at 60 Hz.
#include "features/counter_sale/presentation/cubit/counter_sale_state.h"
#include "features/counter_sale/presentation/views/counter_brand_grid.h"
#include "features/counter_sale/presentation/views/counter_cart_lines.h"
#include "features/counter_sale/presentation/views/counter_total_row.h"

#include "bench_application.h"
#include "frame_budget.h"
#include "ratio_report.h"
#include "themed_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

namespace {

// Times one tap at a till whose brand grid, cart and total share a window. main fills a Stage,
// publishes it through the global pointer and gives the widgets their first state before any
// benchmark runs. Each lap copies that state, changes the first cart line's quantity and hands the
// copy to all three widgets. tileTap then also paints what changed, while tapStateOnly stops once
// the posted events are delivered.
struct Stage
{
    vorna::bench::ThemedWindow themed;
    vorna::CounterBrandGrid *grid = nullptr;
    vorna::CounterCartLines *cart = nullptr;
    vorna::CounterTotalRow *total = nullptr;
    vorna::CounterSaleLoaded state;
};
Stage *stage = nullptr;

vorna::CounterSaleLoaded tillOf60()
{
    vorna::CounterSaleLoaded state;
    // Each brand sells refills, even numbers also halves and multiples of three also new
    // cylinders: brand 6 offers all three, brand 7 the refill alone.
    for (int i = 0; i < 60; ++i)
        state.brands.push_back({.brandId = QStringLiteral("b%1").arg(i),
                                .brandName = QStringLiteral("Brand %1 LP Gas").arg(i),
                                .full = 10 + i,
                                .sellsRefill = true,
                                .sellsHalf = i % 2 == 0,
                                .sellsNew = i % 3 == 0});
    for (int i = 0; i < 4; ++i)
        state.cart.push_back({.brandId = QStringLiteral("b%1").arg(i * 7),
                              .brandName = QStringLiteral("Brand %1 LP Gas").arg(i * 7),
                              .kind = QStringLiteral("refill_exchange"),
                              .qty = 1});
    // 7400 is four lines of one item at the 1850 that tileTap charges. The quote must be filled
    // here because tileTap writes its new total into it.
    state.quote = vorna::OrderQuoteModel{.totals = {.grandTotal = 7400}};
    return state;
}

void tileTap(benchmark::State &state)
{
    QImage frame(stage->themed.window().size(), QImage::Format_ARGB32_Premultiplied);
    qint64 taps = 0;
    for (auto _ : state) {
        // The tap: one more of the first line's brand, priced again.
        vorna::CounterSaleLoaded next = stage->state;
        // As taps counts 1 to 5 the quantity goes 2, 3, 4, 5, 1, so no two laps in a row carry the
        // same cart.
        next.cart[0].qty = 1 + (++taps % 5);
        next.quote->totals.grandTotal = 1850 * next.itemCount();
        stage->grid->setState(next);
        stage->cart->setState(next);
        stage->total->setState(next);
        // Delivers posted layout requests now, so the geometry read below is the one after the
        // change.
        QApplication::sendPostedEvents();
        const QWidget *tile = stage->grid->tiles().front();
        // mapTo gives the tile's place in the window however deep it is nested; geometry() is
        // relative to the parent, so the cart and the total must sit directly in the window.
        const QRegion changed =
            QRegion(QRect(tile->mapTo(&stage->themed.window(), QPoint()), tile->size())) +
            QRegion(stage->cart->geometry()) + QRegion(stage->total->geometry());
        // The offset puts the region at its own place in the frame; without it the region would
        // land in the top left corner.
        stage->themed.window().render(&frame, changed.boundingRect().topLeft(), changed);
    }
}

void tapStateOnly(benchmark::State &state)
{
    qint64 taps = 0;
    for (auto _ : state) {
        vorna::CounterSaleLoaded next = stage->state;
        next.cart[0].qty = 1 + (++taps % 5);
        stage->grid->setState(next);
        stage->cart->setState(next);
        stage->total->setState(next);
        QApplication::sendPostedEvents();
    }
}
BENCHMARK(tapStateOnly)->Unit(benchmark::kMillisecond);

using vorna::bench::frameBudget;

BENCHMARK(tileTap)->Unit(benchmark::kMillisecond);
BENCHMARK(frameBudget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    const vorna::bench::BenchApplication application(argc, argv);
    Stage shared;
    // The benchmark functions take no argument of ours, so the pointer must be set before the run.
    stage = &shared;
    shared.grid = new vorna::CounterBrandGrid([](const QString &, const QString &) {});
    shared.cart = new vorna::CounterCartLines([](const QString &, const QString &, qint64) {});
    shared.total = new vorna::CounterTotalRow;
    shared.state = tillOf60();
    shared.themed.show({1280, 2400}, {shared.grid, shared.cart, shared.total});
    shared.grid->setState(shared.state);
    shared.cart->setState(shared.state);
    shared.total->setState(shared.state);
    QApplication::processEvents();
    return vorna::bench::runAndReportRatios(argc, argv, {{"tileTap", "frameBudget", 0.25}});
}
