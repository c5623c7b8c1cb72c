#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The dealer's desk and its sheets with fixture orders, staff and cash, answered by an
// in-process stand-in of the platform's server.
QStringList deskPreviewTargets();

// The page or sheet of target, a child of host; null when target is not one of
// deskPreviewTargets().
QWidget *buildDeskPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerDeskPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
