#pragma once

#include <QString>

class QWidget;

namespace vorna {
struct ActivePalette;
struct MediaSettings;
struct VornaTheme;
}  // namespace vorna

namespace vorna::render {

struct GalleryTexts;

// The page frame, illustrations, small layout widgets and the feedback form in their
// states, in one column.
QWidget *buildFrameGallery(const GalleryTexts &texts, const VornaTheme &theme);

// What the frame widgets read from their context: localizations, media settings and the
// active palette, provided on host for the render (media and palette outlive host).
void provideFrameContext(QWidget *host, const QString &language, MediaSettings *media,
                         ActivePalette *palette);

}  // namespace vorna::render
