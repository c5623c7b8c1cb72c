#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The customer's order pages with fixture orders: the list (answered by an in-process
// stand-in of the platform's server), the detail, the rating sheet, the tracking and the
// invoice.
QStringList orderPreviewTargets();

// The page of target above a blank page, with the order holders, the role and the routes it
// reads; a child of host. Null when target is not one of orderPreviewTargets().
QWidget *buildOrderPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerOrderPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
