// Frame cost of animated illustrations: twenty delivery figures (walking, riding, playing
// sequences and breathing) in one window, each frame advanced by 16 ms and painted into an
// image, against the same window of twenty still brand marks painted the same way in the
// same run. Then a run of frames prints the mean and worst frame against the 16 ms of a
// 60 Hz frame.
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/illustration/vorna_figure.h"
#include "core/illustration/vorna_mark.h"
#include "core/theme/app_theme.h"

#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace vorna;

constexpr int kFigures = 20;
constexpr int kColumns = 5;
constexpr double kFrameBudgetMs = 16;
constexpr int kMeasuredFrames = 600;

// A window of twenty widgets under the maroon light theme with motion allowed.
class Window
{
public:
    explicit Window(const std::function<QWidget *(int index, QWidget *parent)> &build)
    {
        host.setAttribute(Qt::WA_DontShowOnScreen);
        ProviderScope::of(&host).provide(&theme);
        ProviderScope::of(&host).provide(&media);
        auto *grid = new QGridLayout(&host);
        for (int i = 0; i < kFigures; ++i)
            grid->addWidget(build(i, &host), i / kColumns, i % kColumns);
        host.resize(420, 500);
        host.show();
        QApplication::processEvents();
        image = QImage(host.size(), QImage::Format_ARGB32_Premultiplied);
    }

    // One frame: the widgets' timers fire, then the window is painted.
    void frame()
    {
        QApplication::processEvents();
        image.fill(Qt::white);
        host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    AppThemeData theme = AppTheme::themeForLight(QStringLiteral("maroon"));
    MediaSettings media{.textScale = 1, .disableAnimations = false};
    QWidget host;
    QImage image;
};

QWidget *animatedFigure(int index, QWidget *parent)
{
    static const VorFigCarry carries[] = {VorFigCarry::none, VorFigCarry::shoulder,
                                          VorFigCarry::trolley, VorFigCarry::down,
                                          VorFigCarry::bike};
    VornaFigure::Args args{.scale = 1.5, .carry = carries[index % 5], .moving = index % 2 == 0};
    if (index % 4 == 3) {
        args.seq = VorFigSeq::exchange;
        args.seqKey = index;
        args.seqMs = 1800;
    }
    return new VornaFigure(args, parent);
}

QWidget *stillMark(int, QWidget *parent)
{
    return new VornaMark(60, Qt::darkRed, parent);
}

void BM_TwentyFigures(benchmark::State &state)
{
    Window window(animatedFigure);
    for (auto _ : state)
        window.frame();
}
BENCHMARK(BM_TwentyFigures)->Unit(benchmark::kMillisecond);

void BM_TwentyMarks(benchmark::State &state)
{
    Window window(stillMark);
    for (auto _ : state)
        window.frame();
}
BENCHMARK(BM_TwentyMarks)->Unit(benchmark::kMillisecond);

void printFrameBudget()
{
    Window window(animatedFigure);
    double totalMs = 0;
    double worstMs = 0;
    QElapsedTimer clock;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        clock.start();
        window.frame();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
    }
    const double meanMs = totalMs / kMeasuredFrames;
    std::printf("\n%d animated figures, %d frames:\n", kFigures, kMeasuredFrames);
    std::printf("mean frame %.3f ms, worst frame %.3f ms\n", meanMs, worstMs);
    std::printf("mean frame / 16 ms: %.3f, worst frame / 16 ms: %.3f\n", meanMs / kFrameBudgetMs,
                worstMs / kFrameBudgetMs);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<vorna::bench::Ratio> ratios{{"BM_TwentyFigures", "BM_TwentyMarks"}};
    const int status = vorna::bench::runAndReportRatios(argc, argv, ratios);
    printFrameBudget();
    return status;
}
