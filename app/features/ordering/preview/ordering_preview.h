#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The customer's ordering pages and sheets with fixture data: the composer (its quote
// answered by an in-process stand-in of the platform's server), its pickers, the payment
// page and the order-placed page.
QStringList orderingPreviewTargets();

// The page or sheet of target with the holders, the role and the routes it reads; a child of
// host. Null when target is not one of orderingPreviewTargets().
QWidget *buildOrderingPreview(const QString &target, const RenderOptions &options, QWidget *host);

// Registers the targets above (the generated preview list calls it).
void registerOrderingPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
