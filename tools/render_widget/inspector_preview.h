#pragma once

#include <QString>
#include <QWidget>

namespace vorna::render {

// The network inspector's screen with a few fixture calls, the second one chosen, in
// language ("en" or "ne").
QWidget *buildInspectorPreview(const QString &language);

}  // namespace vorna::render
