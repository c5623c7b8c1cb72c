#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace vorna::render {

enum class RenderMode { light, dark, highContrastLight, highContrastDark };

struct RenderOptions
{
    QString target = QStringLiteral("gallery");  // "gallery" or a kit widget name
    QString palette = QStringLiteral("maroon");
    RenderMode mode = RenderMode::light;
    QString language = QStringLiteral("en");  // "en" or "ne"
    qreal textScale = 1;
    // A still picture: loaders stand at their full flame.
    bool reducedMotion = true;
    QSize size{420, 900};
    // When the content needs more height than size, the image grows instead of clipping.
    bool growToFit = true;
    // When set, receives what the laid-out page shows cut off or overlapping.
    QStringList *layoutProblems = nullptr;
    // When set, receives the texts and icons that widgets paint themselves and that do not
    // stand out from their ground (paintedContrastProblems).
    QStringList *paintedContrastProblems = nullptr;
};

}  // namespace vorna::render
