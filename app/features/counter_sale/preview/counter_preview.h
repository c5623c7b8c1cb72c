#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The dealer's sale pages with fixture data: the insurance document capture (empty and with
// a chosen picture), the till, its checkout, its dialogs and the walk-in scan.
QStringList counterPreviewTargets();

// The page of target above a blank page, with the holders and routes it reads; a child of
// host. Null when target is not one of counterPreviewTargets().
QWidget *buildCounterPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerCounterPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
