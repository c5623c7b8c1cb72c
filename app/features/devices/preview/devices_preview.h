#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The account and safety pages with fixture data answered by an in-process stand-in of the
// platform's server: the stored signature, the devices and their all-items list, the AI
// integrations, the app lock with its PIN sheet, the permissions and the safety page.
QStringList devicesPreviewTargets();
QWidget *buildDevicesPreview(const QString &target, const RenderOptions &options, QWidget *host);
void registerDevicesPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
