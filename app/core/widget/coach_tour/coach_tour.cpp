/*
 * Starts, tracks and ends coach tours, one at a time. A single static slot holds the current
 * overlay: showCoachTour fills it and does nothing while it is set, and finishing or hiding
 * empties it before the overlay is removed. The seen flag is written in the finish callback alone,
 * so a tour that gets covered can be offered again. maybeShowCoachTour puts the flag check and the
 * delay in front of showCoachTour.
 */
#include "coach_tour.h"

#include "coach_tour_overlay.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/navigation/vorna_navigator.h"
#include "core/utils/get_set_storage.h"
#include "l10n/l10n.h"

#include <QPointer>

namespace vorna {

using namespace std::chrono_literals;

namespace {

constexpr auto kTourDelay = 280ms;

QPointer<CoachTourOverlay> &activeTourSlot()
{
    // Turns null by itself when the window destroys the overlay as its child, so a closed window
    // does not block later tours.
    static QPointer<CoachTourOverlay> active;
    return active;
}

void removeTour(CoachTourOverlay *tour)
{
    if (!tour)
        return;
    tour->hide();
    // Deletion is deferred because the overlay's own callback can lead here, with its code still
    // on the stack.
    tour->deleteLater();
}

// Whether context lies on the top page of its navigator (or in no navigator).
bool onTopPage(const QWidget *context)
{
    const VornaNavigator *navigator = VornaNavigator::of(context);
    if (!navigator)
        return true;
    const QWidget *page = navigator->currentPage();
    return page && (page == context || page->isAncestorOf(context));
}

}  // namespace

CoachTourOverlay *activeCoachTour()
{
    return activeTourSlot().data();
}

QCoro::Task<void> maybeShowCoachTour(QWidget *context, std::vector<CoachTourStep> steps,
                                     QString tourId)
{
    if (steps.empty() || GetSetStorage().getCoachTourSeen(tourId))
        co_return;
    const Owner owner(context);
    co_await owner.call(Clock::current().sleep(kTourDelay));
    // Checked after the wait, since another page may have been pushed during it.
    if (!onTopPage(context))
        co_return;
    showCoachTour(context, std::move(steps), tourId);
}

void showCoachTour(QWidget *context, std::vector<CoachTourStep> steps, const QString &tourId)
{
    if (steps.empty() || !context || activeTourSlot())
        return;
    // The overlay is known to its own callbacks once it exists; they run from the event loop.
    auto entry = std::make_shared<QPointer<CoachTourOverlay>>();
    auto *tour = new CoachTourOverlay({.steps = std::move(steps),
                                       .nextLabel = l10n::onboardingNext(context),
                                       .doneLabel = l10n::tutorialDone(context),
                                       .closeLabel = l10n::close(context),
                                       .onFinish =
                                           [entry, tourId] {
                                               GetSetStorage().setCoachTourSeen(tourId);
                                               CoachTourOverlay *finished = entry->data();
                                               // A replaced tour lives on until its deferred
                                               // deletion and may still finish; the slot then
                                               // belongs to its successor and must stay.
                                               if (activeTourSlot() == finished)
                                                   activeTourSlot() = nullptr;
                                               removeTour(finished);
                                           }},
                                      context->window());
    *entry = tour;
    activeTourSlot() = tour;
    tour->watchCovering(context, [entry] {
        if (*entry && activeTourSlot() == *entry)
            hideCoachTour();
    });
}

void hideCoachTour()
{
    CoachTourOverlay *tour = activeTourSlot().data();
    activeTourSlot() = nullptr;
    removeTour(tour);
}

void replayCoachTour(QWidget *context, std::vector<CoachTourStep> steps, const QString &tourId)
{
    // This empties the slot at once, so the next call passes its check although the old overlay
    // still awaits deletion.
    hideCoachTour();
    showCoachTour(context, std::move(steps), tourId);
}

}  // namespace vorna
