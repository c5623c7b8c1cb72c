#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The delivery agent's and the dealer's duty pages with fixture data, answered by an
// in-process stand-in of the platform's server: the agent's earnings, the day-end close,
// the agent home, and the location consent sheet.
QStringList dutyPreviewTargets();

// The page of target above a blank page, with the staff identity and the routes it reads;
// a child of host. Null when target is not one of dutyPreviewTargets().
QWidget *buildDutyPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerDutyPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
