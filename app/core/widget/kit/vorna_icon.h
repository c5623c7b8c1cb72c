#pragma once

#include <QString>

class QColor;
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

// Paints icon at size logical pixels, centred in box, in color.
void paintVornaIcon(QPainter &painter, const QRectF &box, const VornaIcon &icon, qreal size,
                    const QColor &color);

}  // namespace vorna
