#pragma once

#include <QString>

class QColor;
class QFont;
class QPainter;
class QRectF;

namespace vorna {

// A Material Icons glyph by its ligature name ("warning_amber", "chevron_right"), filled or
// outlined.
struct VornaIcon final
{
    QString name{};
    bool outlined = false;

    bool isNull() const { return name.isEmpty(); }
    bool operator==(const VornaIcon &) const = default;
};

inline constexpr const char *kMaterialIconsFamily = "Material Icons";
inline constexpr const char *kMaterialIconsOutlinedFamily = "Material Icons Outlined";

// The font icon is drawn with, at size logical pixels; it never falls back to a text face.
QFont vornaIconFont(const VornaIcon &icon, qreal size);

// Whether icon draws as one glyph of an icon font that is loaded: false for a null icon, a
// family the font database lacks, or a name the font has no ligature for (it would draw
// as its letters).
bool vornaIconResolves(const VornaIcon &icon);

// Paints icon at size logical pixels, centred in box, in color.
void paintVornaIcon(QPainter &painter, const QRectF &box, const VornaIcon &icon, qreal size,
                    const QColor &color);

}  // namespace vorna
