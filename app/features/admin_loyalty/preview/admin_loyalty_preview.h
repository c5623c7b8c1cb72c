#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The loyalty grants page on either tab and the customers list in both its forms, with
// fixture data answered by an in-process stand-in of the platform's server.
QStringList adminLoyaltyPreviewTargets();

QWidget *buildAdminLoyaltyPreview(const QString &target, const RenderOptions &options,
                                  QWidget *host);

void registerAdminLoyaltyPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
