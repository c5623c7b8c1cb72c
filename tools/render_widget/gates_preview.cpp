/*
 * Builds previews of widgets that show their interesting state only after some preparation, such
 * as a lockout, a failed load or a window in the background. The builders put the needed state in
 * place first, in the credential store or a shared notifier, then create the widget under host.
 * Where the state arrives through events, they also show host and call settleUntil with a
 * condition that tells when the picture is ready. The figure poses need none of this and are
 * painted directly. The target name picks the builder at the end.
 */
#include "gates_preview.h"

#include "core/auth/impersonation.h"
#include "core/auth/impersonation_banner.h"
#include "core/illustration/vor_fig_keyframes.h"
#include "core/illustration/vorna_figure.h"
#include "core/illustration/vorna_figure_painter.h"
#include "core/navigation/deferred_page.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/app_lock_service.h"
#include "core/utils/clock.h"
#include "core/widget/app_lock/app_lock_gate.h"
#include "core/widget/app_lock/pin_entry_screen.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "core/widget/coach_tour/coach_tour_overlay.h"
#include "core/widget/kit/app_lifecycle_overlay.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/patch/app_version_label.h"
#include "core/widget/patch/patch_card.h"
#include "kit_renderer.h"
#include "preview_environment.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <stdexcept>

namespace vorna::render {

namespace {

// The credential store holds a PIN, and for the lockout five wrong entries with 30 s left.
void storePreviewLock(PreviewEnvironment &environment, bool lockout)
{
    // A reference, so the entries land in the environment's own store. It has to be filled before
    // the gate is built, which looks for its PIN there.
    std::map<std::string, std::string> &values = environment.secrets();
    values[AppLockService::kPinKey.toStdString()] = "4821";
    if (lockout) {
        values[AppLockService::kFailedAttemptsKey.toStdString()] = "5";
        // Written as local time with milliseconds and no zone suffix. The 500 ms above 30 s give
        // the page time to be built: after 400 ms there are still 30.1 s left.
        values[AppLockService::kLockoutUntilKey.toStdString()] =
            Clock::current()
                .now()
                .addMSecs(30500)
                .toLocalTime()
                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                .toStdString();
    }
}

// Poses painted side by side, each in a box of the figure's proportions.
class PoseStrip final : public QWidget
{
public:
    struct Pose
    {
        VorFigPose pose;
        // Passed on to the painter as it is; the sampled poses leave it empty and the bike's poses
        // set it.
        std::optional<double> wheelAngle;
    };

    PoseStrip(std::vector<Pose> poses, QWidget *parent)
        : QWidget(parent)
        , m_poses(std::move(poses))
    {
        // Room for one row; the height for more rows comes from heightForWidth.
        setMinimumHeight(kPoseHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const VornaTheme &theme = VornaTheme::of(this);
        const VorFigColors colors{theme.textPrimary, theme.accent, theme.surface};
        // At least one per row, since a strip narrower than a pose would otherwise give 0 and a
        // division by zero below.
        const int perRow = std::max(1, width() / kPoseWidth);
        for (std::size_t i = 0; i < m_poses.size(); ++i) {
            painter.save();
            // Fills row by row: with 4 per row, pose 6 goes to column 2 of row 1, at x 160 and y
            // 92. The save and restore around it keep the offsets from adding up.
            painter.translate(int(i % perRow) * kPoseWidth, int(i / perRow) * kPoseHeight);
            VornaFigurePainter(m_poses[i].pose, m_poses[i].wheelAngle, 0, colors)
                .paint(painter, QSizeF(kPoseWidth, kPoseHeight));
            painter.restore();
        }
    }

    // Makes the layout ask heightForWidth, so that the strip grows taller when a narrow page wraps
    // it.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Has to be the same formula as in paintEvent, or rows would be cut off or left blank.
        const int perRow = std::max(1, width / kPoseWidth);
        // Rounds up to whole rows: 18 poses at 4 per row give (18 + 3) / 4 = 5 rows, 460 pixels
        // high.
        return int((m_poses.size() + perRow - 1) / perRow) * kPoseHeight;
    }

private:
    static constexpr int kPoseWidth = 80;
    static constexpr int kPoseHeight = 92;
    std::vector<Pose> m_poses;
};

QWidget *buildPoses(QWidget *host)
{
    auto *page = new QWidget(host);
    auto *column = new QVBoxLayout(page);
    auto *carries = new QHBoxLayout;
    for (const VorFigCarry carry :
         {VorFigCarry::none, VorFigCarry::shoulder, VorFigCarry::trolley, VorFigCarry::down})
        carries->addWidget(new VornaFigure({.scale = 2, .carry = carry}, page));
    carries->addStretch(1);
    column->addLayout(carries);
    std::vector<PoseStrip::Pose> poses;
    for (const VorFigSeq seq : {VorFigSeq::lift, VorFigSeq::pickup, VorFigSeq::putback,
                                VorFigSeq::throwSeq, VorFigSeq::wrap, VorFigSeq::exchange}) {
        // Three moments of each sequence, so the six sequences give 18 poses in the strip, without
        // a wheel angle.
        for (const double x : {0.3, 0.55, 0.8})
            poses.push_back({vorFigSample(kVorFigSeqs(seq), x), std::nullopt});
    }
    column->addWidget(new PoseStrip(std::move(poses), page));
    column->addStretch(1);
    return page;
}

QWidget *buildBike(QWidget *host)
{
    auto *page = new QWidget(host);
    auto *column = new QVBoxLayout(page);
    // The figure widget shows the bike as a whole; the strip below uses the resting pose, so its
    // two pictures differ in the wheel angle alone.
    column->addWidget(new VornaFigure({.scale = 3, .carry = VorFigCarry::bike}, page));
    // Two phases of the walk.
    column->addWidget(new PoseStrip({{VorFigPose::rest(), 0.7}, {VorFigPose::rest(), 2.6}}, page));
    column->addStretch(1);
    return page;
}

// A home page with three elements; the tour rings the one given.
QWidget *buildTour(QWidget *host, const RenderOptions &options)
{
    auto *page = new QWidget(host);
    page->setMinimumHeight(options.size.height());
    auto *column = new QVBoxLayout(page);
    const auto block = [page](const QString &text) {
        return new KitText(
            {.text = text, .style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }},
            page);
    };
    const bool ne = options.language == QLatin1String("ne");
    // Created ahead of the greeting because the tour steps need its pointer; its place on the page
    // comes from the order of the addWidget calls below.
    KitText *order = block(ne ? QStringLiteral("अर्डर गर्नुहोस्") : QStringLiteral("Order a refill"));
    column->addWidget(block(ne ? QStringLiteral("नमस्ते") : QStringLiteral("Good morning")));
    column->addSpacing(120);
    column->addWidget(order);
    column->addStretch(1);
    column->addWidget(block(ne ? QStringLiteral("मेरा अर्डरहरू") : QStringLiteral("My orders")));
    // The tour rings a widget by its position, so the page gets its size and is shown before the
    // tour starts.
    host->resize(options.size);
    host->show();
    // The steps share one target. Nothing here moves the tour on, so the render shows the first
    // step and the other two merely make the tour longer.
    const std::vector<CoachTourStep> steps{
        {.target = [order] { return order; },
         .title =
             ne ? QStringLiteral("यहाँ रिफिल अर्डर गर्नुहोस्") : QStringLiteral("Order a refill here"),
         .body = ne ? QStringLiteral("सिलिन्डर छान्नुहोस्, ठेगाना पुष्टि गर्नुहोस् र अर्डर पठाउनुहोस्।")
                    : QStringLiteral("Choose your cylinders, confirm the address and send "
                                     "the order. We bring it to your door.")},
        {.target = [order] { return order; }, .title = QStringLiteral("2"), .body = {}},
        {.target = [order] { return order; }, .title = QStringLiteral("3"), .body = {}}};
    // The active tour is not tied to this page, so one left from an earlier preview is closed
    // first.
    hideCoachTour();
    showCoachTour(page, steps, QStringLiteral("renderPreview"));
    // A tour that is active may not have measured its target yet; without the wait the render
    // could come before the ring is placed. The null test comes first because there may be no
    // active tour.
    settleUntil([] { return activeCoachTour() && activeCoachTour()->targetRect().has_value(); });
    return page;
}

QWidget *buildPin(QWidget *host, const RenderOptions &options, bool lockout)
{
    // Comes before the gate is created, so that the gate finds a PIN and, for the lockout, the
    // failed attempts as well.
    storePreviewLock(PreviewEnvironment::of(host), lockout);
    auto *gate = new AppLockGate(new QWidget, host);
    gate->setMinimumHeight(options.size.height());
    host->resize(options.size);
    host->show();
    // The PIN screen alone is enough for the plain preview. For the lockout its lockout value must
    // be there too, or the render could catch the screen while it still looks like the ordinary
    // entry.
    settleUntil([gate, lockout] {
        const PinEntryScreen *pin = gate->pinScreen();
        return pin && (!lockout || pin->lockout().has_value());
    });
    return gate;
}

QWidget *buildPatchCards(QWidget *host)
{
    auto *page = new QWidget(host);
    auto *column = new QVBoxLayout(page);
    column->setSpacing(16);
    column->addWidget(new PatchCard(PatchUpdateState::downloading, {}, page));
    // The ready card is given an empty handler so that it has an action to offer; the downloading
    // card gets none.
    column->addWidget(new PatchCard(
        PatchUpdateState::ready, [] {}, page));
    auto *labels = new QHBoxLayout;
    labels->addWidget(new AppVersionLabel({}, page));
    labels->addWidget(new AppVersionLabel({.compact = true}, page));
    labels->addStretch(1);
    column->addLayout(labels);
    column->addStretch(1);
    return page;
}

// The strip of a sign-in-as session over a page, with a name long enough to be cut.
QWidget *buildImpersonationBanner(QWidget *host)
{
    // Set before the banner is built, so it has a session to show from the start. The end lies an
    // hour after the present time of Clock, which keeps the session running during the render.
    impersonationNotifier().setValue(
        ImpersonationInfo{.name = QStringLiteral("Sita Kumari Shrestha Magar"),
                          .phone = QStringLiteral("9800000001"),
                          .endsAt = Clock::current().now().addSecs(3600)});
    auto *page = new KitText({.text = QStringLiteral("Home")});
    return new ImpersonationBanner(page, host);
}

// A page of a library that failed to load: the error card with its retry.
QWidget *buildDeferredPageError(QWidget *host)
{
    DeferredLibrary failing([]() -> QCoro::Task<void> {
        // The co_return after the throw is not reached, but it makes the lambda a coroutine. The
        // exception is therefore kept in the task and reaches whoever awaits it; in a plain
        // function it would escape from the call itself.
        throw std::runtime_error("not loadable");
        co_return;
    });
    auto *page = new DeferredPage(
        failing, [](QWidget *parent) { return new QWidget(parent); }, host);
    // The load starts when the page is first shown, which takes its window shown.
    host->show();
    // The error card appears once the failure has come back through the event loop, so the page is
    // returned only after that.
    settleUntil([page] { return page->failed(); });
    return page;
}

// Keeps a window from being activated.
class InactiveWindow final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true ends the delivery, so the window does not see the activation; other events
    // pass.
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::WindowActivate;
    }
};

// A page while another window is in front: blurred under the veil.
QWidget *buildLifecycleOverlay(QWidget *host, const RenderOptions &options)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(
        new KitText({.text = QStringLiteral("Gas Ghar Pvt. Ltd."),
                     .style = [](const VornaTheme &t) { return lgSemibold(t.textPrimary); }}));
    column->addWidget(new KitText({.text = QStringLiteral("PAN 301234567 · Kathmandu")}));
    column->addStretch(1);
    // The overlay is built before the window events are sent, since it can react only to those
    // that come after it exists.
    auto *overlay = new AppLifecycleOverlay(page, host);
    host->resize(options.size);
    host->show();
    // The window was in front; another one has the focus for as long as the preview lives.
    QEvent activate(QEvent::WindowActivate);
    // Sent before the filter is installed, which would swallow it. sendEvent delivers at once, so
    // an event on the stack is enough.
    QApplication::sendEvent(host->window(), &activate);
    // Showing a window may bring a real activation later, which would lift the veil before the
    // render. The overlay is the filter's parent, so both go together.
    host->window()->installEventFilter(new InactiveWindow(overlay));
    QEvent deactivate(QEvent::WindowDeactivate);
    // Gets past the filter, which holds back activations alone.
    QApplication::sendEvent(host->window(), &deactivate);
    return overlay;
}

}  // namespace

// These names have to match the comparisons in buildGatesPreview; a name missing there would be
// offered and then give null.
QStringList gatesPreviewTargets()
{
    return {QStringLiteral("figure_poses"),         QStringLiteral("figure_bike"),
            QStringLiteral("coach_tour"),           QStringLiteral("pin_screen"),
            QStringLiteral("pin_lockout"),          QStringLiteral("patch_cards"),
            QStringLiteral("impersonation_banner"), QStringLiteral("deferred_page_error"),
            QStringLiteral("lifecycle_overlay")};
}

QWidget *buildGatesPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    if (target == QLatin1String("figure_poses"))
        return buildPoses(host);
    if (target == QLatin1String("figure_bike"))
        return buildBike(host);
    if (target == QLatin1String("coach_tour"))
        return buildTour(host, options);
    // Both names share one builder; the second comparison becomes its lockout flag.
    if (target == QLatin1String("pin_screen") || target == QLatin1String("pin_lockout"))
        return buildPin(host, options, target == QLatin1String("pin_lockout"));
    if (target == QLatin1String("patch_cards"))
        return buildPatchCards(host);
    if (target == QLatin1String("impersonation_banner"))
        return buildImpersonationBanner(host);
    if (target == QLatin1String("deferred_page_error"))
        return buildDeferredPageError(host);
    if (target == QLatin1String("lifecycle_overlay"))
        return buildLifecycleOverlay(host, options);
    return nullptr;
}

}  // namespace vorna::render
