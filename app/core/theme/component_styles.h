/*
 * Holds the component styles as plain values that AppThemeData stores by value and compares member
 * by member. Optional fields can say that a theme sets nothing, while the others carry a default
 * that is in force from the start. AppThemeData::lerp blends none of these structs: they come
 * whole from the nearer end, so their colours switch at the midpoint of a theme change.
 */
#pragma once

#include "text_style_name.h"

#include <QColor>
#include <QMargins>

#include <optional>

// Typed style values of the application themes, one small struct per kind of component.
// An absent value leaves the component's own default in place.

namespace vorna {

// A side that is present but otherwise untouched is one pixel wide with an invalid colour, so
// whoever creates one should set the colour.
struct BorderSide final
{
    QColor color{};
    qreal width = 1;

    // Widths are compared exactly, without tolerance.
    bool operator==(const BorderSide &) const = default;
};

// The text roles of a theme, from headlines down to small labels.
struct TextTheme final
{
    // The roles are not optional one by one; AppThemeData makes the whole set present or absent.
    ThemedText headlineLarge{};
    ThemedText headlineMedium{};
    ThemedText headlineSmall{};
    ThemedText titleLarge{};
    ThemedText titleMedium{};
    ThemedText titleSmall{};
    ThemedText bodyLarge{};
    ThemedText bodyMedium{};
    ThemedText bodySmall{};
    ThemedText labelLarge{};
    ThemedText labelMedium{};
    ThemedText labelSmall{};

    bool operator==(const TextTheme &) const = default;
};

struct AppBarStyle final
{
    QColor background{};
    QColor foreground{};
    QColor icon{};
    QColor actionsIcon{};
    ThemedText title{};
    qreal elevation = 0;
    bool surfaceTint = false;

    bool operator==(const AppBarStyle &) const = default;
};

// A default value overrides nothing, as every field is absent. Inside namespace st the same name
// means the metrics struct of kit_metrics.h, so qualify it there.
struct ButtonStyle final
{
    std::optional<QColor> background{};
    std::optional<QColor> foreground{};
    std::optional<ThemedText> label{};
    std::optional<qreal> cornerRadius{};
    std::optional<QMargins> padding{};
    std::optional<BorderSide> side{};

    // An absent field never equals a present one, even if the present value matches the
    // component's default.
    bool operator==(const ButtonStyle &) const = default;
};

struct CardStyle final
{
    QColor color{};
    qreal elevation = 1;
    qreal cornerRadius = 12;
    bool surfaceTint = false;

    bool operator==(const CardStyle &) const = default;
};

struct ChipStyle final
{
    std::optional<QColor> background{};
    std::optional<qreal> cornerRadius{};
    ThemedText label{};

    bool operator==(const ChipStyle &) const = default;
};

struct DividerStyle final
{
    QColor color{};
    qreal thickness = 1;

    bool operator==(const DividerStyle &) const = default;
};

struct SnackBarStyle final
{
    QColor background{};
    ThemedText content{};
    bool floating = true;

    bool operator==(const SnackBarStyle &) const = default;
};

struct InputDecorationStyle final
{
    // Separate from fill, so a fill colour can be stored while filled is false.
    bool filled = false;
    std::optional<QColor> fill{};
    std::optional<qreal> cornerRadius{};
    std::optional<BorderSide> border{};
    ThemedText label{};
    ThemedText hint{};

    bool operator==(const InputDecorationStyle &) const = default;
};

}  // namespace vorna
