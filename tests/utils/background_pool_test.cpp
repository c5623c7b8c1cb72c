// The app's work off the event loop's thread runs where it holds up no painting.
#include "core/utils/background_pool.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace vorna {
namespace {

// Qt's raster engine hands the parts of a large blended fill to its global pool and waits
// for them: were the pool's every thread busy with a job of ours, the fill would wait for
// the job to end.
TEST(BackgroundPoolTest, JobsThatTakeEveryThreadHoldUpNoFill)
{
    QThreadPool &pool = backgroundPool();
    QSemaphore release;
    const int jobs = pool.maxThreadCount();
    for (int job = 0; job < jobs; ++job)
        pool.start([&release] { release.tryAcquire(1, 5'000); });

    QImage picture(400, 400, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QElapsedTimer filled;
    filled.start();
    {
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 80));
    }
    EXPECT_LT(filled.elapsed(), 2'000);
    EXPECT_EQ(picture.pixelColor(200, 399), QColor(175, 175, 175));

    release.release(jobs);
    pool.waitForDone();
}

}  // namespace
}  // namespace vorna
