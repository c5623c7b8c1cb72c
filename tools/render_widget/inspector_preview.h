#pragma once

#include <QString>
#include <QWidget>

namespace vorna::render {

// The network inspector's screen with a few fixture calls, the second one chosen, in
// language ("en" or "ne").
QWidget *buildInspectorPreview(const QString &language);

// The inspector's launcher floating over the corner of a plain page.
QWidget *buildInspectorLauncherPreview(const QString &language);

}  // namespace vorna::render
