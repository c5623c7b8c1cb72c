#pragma once

#include "coach_tour_step.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <vector>

class QWidget;

namespace vorna {

class CoachTourOverlay;

// A page's coach tour, shown once per device: after 280 ms, when the page is still the top
// page of its navigator and the tour's seen flag ("coachTourSeen_" + id) is not set. Pages
// start it with launch() after their first build.
QCoro::Task<void> maybeShowCoachTour(QWidget *context, std::vector<CoachTourStep> steps,
                                     QString tourId);
// Shows the tour over context's window now, whatever its flag; nothing while another tour
// is on screen. Finishing it (its last step, its close control, or a last step whose
// target never shows) sets the flag; a page or sheet pushed over context hides it unseen.
void showCoachTour(QWidget *context, std::vector<CoachTourStep> steps, const QString &tourId);
// Takes the tour on screen away without marking it seen.
void hideCoachTour();
// Hides the tour on screen and shows this one at once.
void replayCoachTour(QWidget *context, std::vector<CoachTourStep> steps, const QString &tourId);

// The tour on screen; null when none.
CoachTourOverlay *activeCoachTour();

}  // namespace vorna
