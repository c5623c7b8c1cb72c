#pragma once

#include <QString>

class QWidget;

namespace vorna {
struct VornaTheme;
}

namespace vorna::render {

struct GalleryTexts;

// The page frame, illustrations, small layout widgets and the feedback form in their
// states, in one column.
QWidget *buildFrameGallery(const GalleryTexts &texts, const VornaTheme &theme);

// What the frame widgets read from their context: localizations, media settings and the
// active palette, provided on host for the render.
void provideFrameContext(QWidget *host, const QString &language, qreal textScale,
                         const QString &palette);

}  // namespace vorna::render
