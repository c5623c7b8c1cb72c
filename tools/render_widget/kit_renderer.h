#pragma once

#include <QImage>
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
    QSize size{420, 900};
    // When the content needs more height than size, the image grows instead of clipping.
    bool growToFit = true;
    // When set, receives what the laid-out page shows cut off or overlapping.
    QStringList *layoutProblems = nullptr;
};

// The names render() accepts as target.
QStringList renderTargets();

// Parses "light", "dark", "hc-light", "hc-dark"; false when unknown.
bool parseRenderMode(const QString &text, RenderMode *mode);

// Builds the target under the theme of the options, lays it out offscreen and paints it.
// A null image when the target is unknown.
QImage render(const RenderOptions &options);

// Whether image is empty or one colour throughout.
bool isBlank(const QImage &image);

}  // namespace vorna::render
