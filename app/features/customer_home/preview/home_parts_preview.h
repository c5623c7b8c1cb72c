#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The customer home's parts that stand apart from ordering, with fixture data answered by an
// in-process stand-in of the platform's server: the partnership page (form and status) and
// the area request (not yet watching, and watching with a partner request in), the SMS
// order card and the getting-started checklist.
QStringList homePartsPreviewTargets();

// The page or card of target, a child of host; null when target is not one of
// homePartsPreviewTargets().
QWidget *buildHomePartsPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerHomePartsPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
