#pragma once

#include <QtGlobal>

// The kit's pixel tokens, in logical pixels.
//
// Two layers, as in a style sheet:
// - Scales shared by every widget, named after their value on the kit's grid:
//   Spacing::s8 (gaps and paddings), Radius::r12 (corner radii), IconSize::s18 (glyph
//   boxes) and ControlSize::h40 (fixed control heights and boxes).
// - One style struct per widget (st::snackPanel, st::groupedTile, ...) that names each
//   metric by its role in that widget. Its values come from the scales; a number that only
//   one widget uses stays a literal here, named by its field.
// Widget code reads st::<widget>.<role> and holds no pixel values of its own.

namespace vorna {

namespace Spacing {
inline constexpr int s2 = 2;
inline constexpr int s4 = 4;
inline constexpr int s6 = 6;
inline constexpr int s8 = 8;
inline constexpr int s10 = 10;
inline constexpr int s12 = 12;
inline constexpr int s14 = 14;
inline constexpr int s16 = 16;
inline constexpr int s20 = 20;
inline constexpr int s24 = 24;
}  // namespace Spacing

namespace Radius {
inline constexpr qreal r8 = 8;
inline constexpr qreal r10 = 10;
inline constexpr qreal r12 = 12;
inline constexpr qreal r16 = 16;
inline constexpr qreal r20 = 20;
}  // namespace Radius

namespace IconSize {
inline constexpr int s14 = 14;
inline constexpr int s16 = 16;
inline constexpr int s18 = 18;
inline constexpr int s20 = 20;
inline constexpr int s22 = 22;
inline constexpr int s24 = 24;
}  // namespace IconSize

namespace ControlSize {
inline constexpr int h40 = 40;
inline constexpr int h44 = 44;
inline constexpr int h48 = 48;
}  // namespace ControlSize

namespace st {

// Loaders and busy flames.
struct LoaderStyle final
{
    int list = IconSize::s24;  // paging footer, search picker
    int page = 28;             // a page's body while it loads
    int buttonFlame = IconSize::s18;
    qreal buttonFlameToLine = 1.1;  // a busy button's flame box against its label's line
};
inline constexpr LoaderStyle loader{};

// The keyboard focus ring: its width at the control's outer edge, and the gap a control
// that fills its box leaves inside the ring while it shows.
struct FocusRingStyle final
{
    qreal width = 2;
    qreal gap = 3;
};
inline constexpr FocusRingStyle focusRing{};

struct ButtonStyle final
{
    int verticalPadding = Spacing::s6;
    int iconGap = Spacing::s8;
    int minHeight = 52;
    int chipMinHeight = 36;
    int horizontalPadding = Spacing::s20;
    int compactHorizontalPadding = Spacing::s16;  // chipAction, and any disabled button
    int minLabelWidth = IconSize::s24;
    int widthSlack = Spacing::s2;  // keeps the widest line from wrapping
    qreal outlineWidth = 1.5;
    qreal edgeInset = 0.75;  // half the outline, so that it stays inside the box
    // A button that stretches with its layout stops here on wide windows, centred; sheets
    // (at most 640 wide with their padding) never reach it.
    int maxStretchWidth = 600;
};
inline constexpr ButtonStyle button{};

// The variants of CusButton that keep still: an underlined link, a mode toggle and a
// full-width block.
struct LinkButtonStyle final
{
    int widthSlack = Spacing::s2;  // room for the underline's overhang
};
inline constexpr LinkButtonStyle linkButton{};

struct ToggleButtonStyle final
{
    int horizontalPadding = Spacing::s14;
    int verticalPadding = Spacing::s4;
    int minHeight = 32;
    int inset = 1;       // the pill inside the widget's box
    int focusInset = 2;  // the focus ring inside the pill
};
inline constexpr ToggleButtonStyle toggleButton{};

struct BlockButtonStyle final
{
    int horizontalPadding = Spacing::s16;
    int verticalPadding = Spacing::s14;
    qreal radius = Radius::r12;
    int flame = IconSize::s22;
    qreal focusWidth = 2;
};
inline constexpr BlockButtonStyle blockButton{};

struct FilterChipStyle final
{
    int height = 34;
    int horizontalPadding = Spacing::s14;
    int verticalPadding = Spacing::s6;  // around a line that outgrows the height
};
inline constexpr FilterChipStyle filterChip{};

struct OtpButtonStyle final
{
    int height = ControlSize::h40;
    int verticalPadding = Spacing::s8;
    int secondsGap = Spacing::s10;
};
inline constexpr OtpButtonStyle otpButton{};

struct TextFormStyle final
{
    int slot = ControlSize::h48;  // the box of a prefix or suffix glyph
    int padding = Spacing::s12;
    qreal radius = Radius::r8;
};
inline constexpr TextFormStyle textForm{};

struct SearchFieldStyle final
{
    qreal textSize = 14;
    int icon = 15;
    int clearIcon = IconSize::s14;
    int padding = Spacing::s16;
    int iconGap = Spacing::s10;
    int clearWidth = ControlSize::h40;
};
inline constexpr SearchFieldStyle searchField{};

struct SnackPanelStyle final
{
    int padding = Spacing::s14;
    int icon = IconSize::s18;
    int gap = Spacing::s10;
    int close = IconSize::s18;
    qreal radius = Radius::r10;
    int actionPaddingH = Spacing::s8;  // each side of the action label
    int actionPaddingV = Spacing::s4;
    int closeCrossInset = Spacing::s4;
    qreal closeCrossWidth = 2;
    int closeTapSlop = Spacing::s8;  // the close button takes taps this far around it
    int iconDrop = 1;                // the icon sits this much below the first line's top
    int fallbackWidth = 360;         // for the height of a panel not laid out yet
};
inline constexpr SnackPanelStyle snackPanel{};

struct OfflineSnackStyle final
{
    int padding = Spacing::s12;
    int icon = IconSize::s18;
    int gap = Spacing::s8;
    qreal radius = Radius::r8;
};
inline constexpr OfflineSnackStyle offlineSnack{};

struct SnackPlacementStyle final
{
    int margin = Spacing::s16;
    int maxWidth = 600;
};
inline constexpr SnackPlacementStyle snackPlacement{};

struct SkeletonStyle final
{
    qreal boxBoneRadius = Radius::r8;
    int placeholderRowHeight = 64;
};
inline constexpr SkeletonStyle skeleton{};

struct StateCardStyle final
{
    int disc = 56;
    int icon = 26;
};
inline constexpr StateCardStyle stateCard{};

struct PagingFooterStyle final
{
    int padding = Spacing::s16;
};
inline constexpr PagingFooterStyle pagingFooter{};

struct GroupedTileStyle final
{
    int horizontalPadding = 15;
    int verticalPadding = Spacing::s14;
    int iconBox = 30;
    qreal iconRadius = Radius::r8;
    int icon = IconSize::s16;
    int gap = Spacing::s12;
    int subtitleGap = Spacing::s2;
    int chevron = 17;
};
inline constexpr GroupedTileStyle groupedTile{};

struct GroupedSectionStyle final
{
    qreal radius = Radius::r12;
    int captionGap = Spacing::s8;
    int shadowSide = 3;
    int shadowBottom = Spacing::s4;
};
inline constexpr GroupedSectionStyle groupedSection{};

struct SheetStyle final
{
    int handleBand = IconSize::s24;
    int handleTop = Spacing::s10;
    int maxPanelWidth = 640;
};
inline constexpr SheetStyle sheet{};

struct SearchPickerStyle final
{
    int rowPadding = Spacing::s10;
};
inline constexpr SearchPickerStyle searchPicker{};

struct YesNoSheetStyle final
{
    qreal radius = Radius::r20;
    int circle = 52;
    int icon = IconSize::s24;
};
inline constexpr YesNoSheetStyle yesNoSheet{};

struct ImageFallbackStyle final
{
    int icon = IconSize::s24;
};
inline constexpr ImageFallbackStyle imageFallback{};

struct SetupStepRowStyle final
{
    int icon = IconSize::s22;
    int gap = Spacing::s10;
    int chevron = IconSize::s20;
    int verticalPadding = Spacing::s8;
    int horizontalPadding = Spacing::s4;
    qreal inkRadius = Radius::r10;
};
inline constexpr SetupStepRowStyle setupStepRow{};

struct SaveStatusBarStyle final
{
    int horizontalPadding = Spacing::s12;
    int verticalPadding = Spacing::s8;
    int rowGap = Spacing::s8;
    int flame = 15;
    int icon = IconSize::s16;
    int lineGap = Spacing::s2;
};
inline constexpr SaveStatusBarStyle saveStatusBar{};

struct FeedbackOverlayStyle final
{
    int barHeight = ControlSize::h44;
    int barPaddingH = Spacing::s12;
    int barPaddingV = Spacing::s6;
    int barGap = Spacing::s8;
    int canvasInset = Spacing::s8;
    qreal sheetRadius = Radius::r16;
    qreal penWidth = 4;
};
inline constexpr FeedbackOverlayStyle feedbackOverlay{};

struct FeedbackFormStyle final
{
    int sideInset = Spacing::s16;
    int topInsetScrolled = Spacing::s20;
    int topInset = Spacing::s16;
    int buttonInsetV = Spacing::s12;
    int bottomGap = Spacing::s8;
    int listGap = Spacing::s8;
};
inline constexpr FeedbackFormStyle feedbackForm{};

}  // namespace st

}  // namespace vorna
