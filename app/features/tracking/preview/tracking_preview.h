#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The delivery tracking screens with fixture tracks from an in-process stand-in of the
// platform's server: the live tracking layout (live, and delivered), the dealer's and the
// administrator's fleet maps. The maps show no tiles.
QStringList trackingPreviewTargets();

// A child of host; null when target is not one of trackingPreviewTargets().
QWidget *buildTrackingPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerTrackingPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
