#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The refill reminder's page as a fresh install shows it, and with a custom interval.
QStringList reminderPreviewTargets();
QWidget *buildReminderPreview(const QString &target, const RenderOptions &options, QWidget *host);
void registerReminderPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
