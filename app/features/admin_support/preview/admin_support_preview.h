#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The administrators' support inbox, a conversation, the claim list and a claim review with
// fixture data answered by an in-process stand-in of the platform's server.
QStringList adminSupportPreviewTargets();

QWidget *buildAdminSupportPreview(const QString &target, const RenderOptions &options,
                                  QWidget *host);

void registerAdminSupportPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
