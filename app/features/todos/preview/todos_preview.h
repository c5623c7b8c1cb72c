#pragma once

#include <QStringList>

class QWidget;

namespace vorna::render {

class RenderTargetRegistry;
struct RenderOptions;

// The to-do page with fixture to-dos of every group, as listed and with one tile's editor
// open, answered by an in-process stand-in of the platform's server.
QStringList todosPreviewTargets();
QWidget *buildTodosPreview(const QString &target, const RenderOptions &options, QWidget *host);
void registerTodosPreviews(RenderTargetRegistry &registry);

}  // namespace vorna::render
