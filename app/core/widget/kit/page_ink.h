#pragma once

#include "core/theme/vorna_theme.h"

#include <QColor>

namespace vorna {

// The colours pages draw their own marks in: status pills and badges, pale banners, the
// brand's icon on its tint, map markers. Each is made readable where it is drawn, at the
// theme's ratios; a page takes its colours from here so that what it paints is what
// kitColorPairs checks.
struct PageInk final
{
    // A pill in a tone: a wash of the tone over the card, the tone as its text, and as the
    // edge of a pill that draws one.
    struct Badge
    {
        QColor fill;
        QColor text;
        QColor edge;
    };
    static Badge toneBadge(const VornaTheme &theme, const QColor &tone, qreal wash);

    // A banner or pill on a pale ground: its text and icon made readable on it.
    struct Tinted
    {
        QColor fill;
        QColor ink;
    };
    // The accent's, danger's and the muted grey's tint and ink.
    enum class Tint {
        accent,
        danger,
        muted,
    };
    static Tinted tinted(const VornaTheme &theme, Tint tint);

    // A round map marker: its fill, and the icon on it.
    struct Marker
    {
        QColor fill;
        QColor icon;
    };
    // The rider (or the vehicle) and the delivery's door.
    static Marker riderMarker(const VornaTheme &theme);
    static Marker homeMarker(const VornaTheme &theme);

    // On a card: the accent and the border colour as an edge or mark that carries meaning (a
    // focused or chosen field, a picked choice, a pin, a dashed frame), and the gold accent as
    // text (a total, a default address, a marked area).
    struct OnCard
    {
        QColor accentEdge;
        QColor borderEdge;
        QColor accentText;
    };
    static OnCard onCard(const VornaTheme &theme);

    // The brand's icon or progress mark on the brand's tint.
    static QColor brandMark(const VornaTheme &theme);
};

// The washes of a tone that pills are filled with: an order's status, and the softer fill of
// other status pills and banners.
inline constexpr qreal kStatusWash = 0.12;
inline constexpr qreal kToneWash = 0.14;

}  // namespace vorna
