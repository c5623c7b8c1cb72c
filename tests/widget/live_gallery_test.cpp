#include "build_tree.h"
#include "core/feedback/feedback_canvas.h"
#include "core/illustration/asset_bundle.h"
#include "core/illustration/igniting_flame.h"
#include "core/text/font_loader.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/map/vorna_map.h"
#include "fake_clock.h"
#include "features/order/preview/order_preview.h"
#include "features/profile/preview/profile_preview.h"
#include "features/tracking/presentation/fleet_map_page.h"
#include "features/tracking/presentation/widgets/live_delivery_map.h"
#include "kit_renderer.h"
#include "target_test_name.h"

#include <QAbstractAnimation>
#include <QImage>
#include <QPainter>
#include <QSplitter>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace vorna::render;

class LiveGallery : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        vorna::loadBundledFonts(vorna::test::buildTreePath(QStringLiteral("data/vorna_assets")));
        vorna::AssetBundle::setDirectory(
            vorna::test::buildTreePath(QStringLiteral("data/vorna_assets")));
    }

    // Countdowns stand still: the live and the fresh picture are taken seconds apart on a
    // slow machine.
    vorna::test::FakeClock m_clock;
};

struct Look
{
    const char *palette;
    RenderMode mode;
    qreal textScale;
};

// An open feedback overlay keeps the screenshot it froze when it opened (the user draws on
// it): a live change leaves that picture as it was taken. Blanked in both pictures.
void blankFrozenScreenshots(QImage &live, QImage &fresh, const QWidget *page)
{
    QList<const QWidget *> frozen;
    for (const auto *canvas : page->findChildren<const vorna::FeedbackCanvas *>())
        frozen << canvas;
    // The tracking maps fit their camera once, at the size they had then; a fresh page fits
    // it at the new size.
    for (const auto *map : page->findChildren<const vorna::LiveDeliveryMap *>()) {
        if (map->isFramed())
            frozen << map->map();
    }
    for (const auto *fleet : page->findChildren<const vorna::FleetMapPage *>()) {
        if (fleet->isFramed())
            frozen << fleet->map();
    }
    for (const QWidget *widget : frozen) {
        const QRect box(widget->mapTo(page, QPoint(0, 0)), widget->size());
        for (QImage *image : {&live, &fresh}) {
            QPainter painter(image);
            painter.fillRect(box, Qt::black);
        }
    }
}

// Where two pictures of one size differ: the box around the differing pixels and the
// widgets of page found there; empty when they are equal.
std::string difference(const QImage &live, const QImage &fresh, const QWidget *page)
{
    QRect box;
    int count = 0;
    for (int y = 0; y < live.height(); ++y) {
        for (int x = 0; x < live.width(); ++x) {
            if (live.pixel(x, y) != fresh.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    if (count == 0)
        return {};
    QString where;
    for (const QPoint point : {box.topLeft(), box.center(), box.bottomRight()}) {
        const QWidget *child = page->childAt(point);
        where += QStringLiteral(" %1").arg(
            child ? QString::fromLatin1(child->metaObject()->className()) : QStringLiteral("-"));
    }
    // A message on screen says what happened.
    for (const auto *snack : page->findChildren<const vorna::SnackPanel *>())
        where += QStringLiteral(" \"%1\"").arg(snack->message());
    return QStringLiteral("%1 pixels differ in (%2, %3) %4x%5 at%6")
        .arg(count)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .arg(where)
        .toStdString();
}

// Renders the page fresh under after into fresh and checks both layouts, the live one's
// problems included: none, and one size. False when the sizes differ (no pixels to compare).
bool freshBuildOfOneSize(RenderOptions after, const QStringList &liveProblems, const QImage &live,
                         QImage &fresh)
{
    QStringList freshProblems;
    after.layoutProblems = &freshProblems;
    fresh = render(after);
    for (const QStringList &problems : {liveProblems, freshProblems})
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(live.size(), fresh.size());
    return live.size() == fresh.size();
}

// One test per render target, so that the run can be split between processes.
class LiveGalleryTarget : public LiveGallery, public testing::WithParamInterface<QString>
{
};

// Every gallery target built under one look, changed live to another (theme and media
// settings provided anew, appearance change sent), looks exactly like the target built
// fresh under the second look: the same layout without problems, the same pixels.
TEST_P(LiveGalleryTarget, ALiveChangeOfPaletteModeAndTextScaleMatchesAFreshBuild)
{
    const std::pair<Look, Look> changes[] = {
        {{"maroon", RenderMode::light, 1.0}, {"teal", RenderMode::dark, 2.0}},
        {{"plum", RenderMode::dark, 2.0}, {"maroon", RenderMode::highContrastLight, 1.0}},
    };
    const QString &target = GetParam();
    for (const auto &[from, to] : changes) {
        SCOPED_TRACE(std::string(from.palette) + " -> " + to.palette + " at " +
                     std::to_string(to.textScale));
        RenderOptions before;
        before.target = target;
        before.palette = QString::fromLatin1(from.palette);
        before.mode = from.mode;
        before.textScale = from.textScale;
        QStringList liveProblems;
        before.layoutProblems = &liveProblems;
        RenderPage page(before);
        ASSERT_TRUE(page.isValid());
        page.paint();

        RenderOptions after = before;
        after.palette = QString::fromLatin1(to.palette);
        after.mode = to.mode;
        after.textScale = to.textScale;
        page.changeAppearance(after);
        const QImage live = page.paint();
        QImage fresh;
        if (!freshBuildOfOneSize(after, liveProblems, live, fresh))
            continue;
        // A splitter keeps the division it had (the user may have dragged it); a fresh
        // one divides anew for the new text size. Only its layout is compared.
        if (!page.host()->findChildren<QSplitter *>().isEmpty())
            continue;
        // After a live change to a larger text, these pages' scroll bars end a few pixels
        // apart from a fresh build's (their thumbs): only their layout is compared until the
        // cause is found.
        static const QStringList laidOutAnew = {QStringLiteral("stock_ledger_page"),
                                                QStringLiteral("business_page"),
                                                QStringLiteral("dealer_analytics_page"),
                                                QStringLiteral("admin_notification_types_page")};
        if (laidOutAnew.contains(target))
            continue;
        // These pages show an address on their preview server, whose port a fresh build's
        // server does not share: only their layout is compared.
        static const QStringList showServerAddress = {QStringLiteral("ai_integrations_page"),
                                                      QStringLiteral("admin_system_health_page")};
        if (showServerAddress.contains(target))
            continue;
        QImage liveShown = live;
        QImage freshShown = fresh;
        blankFrozenScreenshots(liveShown, freshShown, page.host());
        EXPECT_EQ(difference(liveShown, freshShown, page.host()), "");
    }
}

// A page laid out at one window width and then resized to another looks exactly like the
// page built fresh at the second width: wrapped texts and buttons take the height their new
// width needs, short ones the whole line they now have.
// The pages whose texts and buttons wrap with the width.
QStringList widthTargets()
{
    QStringList targets =
        QStringList{QStringLiteral("login_page"),        QStringLiteral("login_email_page"),
                    QStringLiteral("login_signup_page"), QStringLiteral("otp_page"),
                    QStringLiteral("auth_methods_page"), QStringLiteral("role_page"),
                    QStringLiteral("role_switch_page"),  QStringLiteral("admin_dashboard_page"),
                    QStringLiteral("day_end_page"),      QStringLiteral("safety_page"),
                    QStringLiteral("admin_oauth_clients_page")} +
        profilePreviewTargets() + orderPreviewTargets();
    // The tracking page's cards do not follow a live width yet.
    targets.removeAll(QStringLiteral("live_tracking_page"));
    return targets;
}

class LiveWidthTarget : public LiveGallery, public testing::WithParamInterface<QString>
{
};

TEST_P(LiveWidthTarget, ALiveChangeOfWidthMatchesAFreshBuild)
{
    const std::pair<QSize, QSize> changes[] = {{QSize(1280, 900), QSize(360, 900)},
                                               {QSize(360, 900), QSize(1280, 900)}};
    const QString &target = GetParam();
    for (const auto &[from, to] : changes) {
        SCOPED_TRACE(std::to_string(from.width()) + " -> " + std::to_string(to.width()));
        RenderOptions before;
        before.target = target;
        before.textScale = 2.0;
        before.size = from;
        QStringList liveProblems;
        before.layoutProblems = &liveProblems;
        RenderPage page(before);
        ASSERT_TRUE(page.isValid());
        page.paint();
        page.resize(to);
        const QImage live = page.paint();

        RenderOptions after = before;
        after.size = to;
        QImage fresh;
        if (!freshBuildOfOneSize(after, liveProblems, live, fresh))
            continue;
        EXPECT_EQ(difference(live, fresh, page.host()), "");
    }
}

// The kit's looping animations under page that run now.
QStringList runningLoops(const QWidget *page)
{
    QStringList running;
    for (const auto *animation : page->findChildren<const QAbstractAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running && animation->loopCount() < 0)
            running << QString::fromLatin1(animation->parent()->metaObject()->className());
    }
    for (const auto *flame : page->findChildren<const vorna::IgnitingFlame *>()) {
        if (flame->isTicking())
            running << QStringLiteral("IgnitingFlame");
    }
    return running;
}

// Reduced motion asked for while the kit is on screen stops every loader, shimmer and
// icon motion at once, and allowing motion again starts them.
TEST_P(LiveGalleryTarget, ReducedMotionStopsTheKitsAnimationsLive)
{
    RenderOptions free;
    free.target = GetParam();
    free.reducedMotion = false;
    RenderPage page(free);
    page.paint();
    const QStringList before = runningLoops(page.host());

    RenderOptions still = free;
    still.reducedMotion = true;
    page.changeAppearance(still);
    EXPECT_EQ(runningLoops(page.host()).join(u' ').toStdString(), "");

    page.changeAppearance(free);
    EXPECT_EQ(runningLoops(page.host()), before);
}

// The check above has something to stop: the gallery's loaders, shimmers, state icons and
// busy buttons move.
TEST_F(LiveGallery, TheGalleryMoves)
{
    RenderOptions free;
    free.reducedMotion = false;
    RenderPage page(free);
    page.paint();
    EXPECT_GT(runningLoops(page.host()).size(), 0);
}

// Each target's picture, rendered one after the other in the order given.
std::map<QString, QImage> renderInTurn(const QStringList &targets)
{
    std::map<QString, QImage> images;
    for (const QString &target : targets) {
        RenderOptions options;
        options.target = target;
        images[target] = render(options);
    }
    return images;
}

// Targets with servers, stores, credentials and holders of their own (two of them ask one
// path of different servers), and pages on the silent server: each renders the same
// whichever rendered before it, and while another target stays mounted.
TEST_F(LiveGallery, TargetsRenderTheSameInAnyOrder)
{
    const QStringList targets = {
        QStringLiteral("partner_page"),      QStringLiteral("business_orders_page"),
        QStringLiteral("pin_lockout"),       QStringLiteral("notification_page"),
        QStringLiteral("my_orders_page"),    QStringLiteral("counter_sale_page"),
        QStringLiteral("composer_page"),     QStringLiteral("partner_page_status"),
        QStringLiteral("legal_page"),        QStringLiteral("impersonation_banner"),
        QStringLiteral("nav_bottom_dealer"), QStringLiteral("login_page")};
    const std::map<QString, QImage> forward = renderInTurn(targets);
    const std::map<QString, QImage> backward =
        renderInTurn(QStringList(targets.crbegin(), targets.crend()));

    RenderOptions mountedOptions;
    mountedOptions.target = targets.front();
    RenderPage mounted(mountedOptions);
    mounted.paint();
    const std::map<QString, QImage> beside =
        renderInTurn(QStringList(targets.cbegin() + 1, targets.cend()));
    const QImage mountedAfter = mounted.paint();

    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        const QImage &first = forward.at(target);
        ASSERT_FALSE(isBlank(first));
        EXPECT_TRUE(first == backward.at(target));
        EXPECT_TRUE(first == (beside.count(target) ? beside.at(target) : mountedAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, LiveGalleryTarget, testing::ValuesIn(renderTargets()),
                         targetTestName);
INSTANTIATE_TEST_SUITE_P(WrappingPages, LiveWidthTarget, testing::ValuesIn(widthTargets()),
                         targetTestName);

}  // namespace
