#pragma once

#include "color_scheme.h"
#include "component_styles.h"
#include "skeleton_config.h"
#include "switch_style.h"
#include "vorna_theme.h"

#include <QString>

#include <optional>

class QPalette;
class QWidget;

namespace vorna {

// One application theme: the colour scheme, the typed styles of the components and the
// two extensions that the kit reads (the derived colours and the skeleton settings). The
// root widget provides the theme in force through ProviderScope; AppThemeData::of finds it.
struct AppThemeData final
{
    QString fontFamily{};
    QColor pageBackground{};
    ColorScheme colorScheme{};
    // Absent: the default text colours for the brightness apply.
    std::optional<TextTheme> textTheme{};
    AppBarStyle appBar{};
    ButtonStyle elevatedButton{};
    ButtonStyle textButton{};
    ButtonStyle outlinedButton{};
    CardStyle card{};
    ChipStyle chip{};
    DividerStyle divider{};
    SnackBarStyle snackBar{};
    InputDecorationStyle inputDecoration{};
    std::optional<SwitchStyle> switchStyle{};

    std::optional<VornaTheme> vornaTheme{};
    std::optional<SkeletonConfig> skeleton{};

    bool isDark() const { return colorScheme.brightness == Brightness::dark; }

    // The scheme mapped onto Qt's palette roles, for the stock widgets (KitStyle paints
    // scroll-bar handles in PlaceholderText).
    QPalette palette() const;

    // The theme between a and b at t: colours interpolated (the derived set through
    // VornaTheme::lerp, an extension present at one end only kept as it is), every other
    // value taken from the nearer end.
    static AppThemeData lerp(const AppThemeData &a, const AppThemeData &b, double t);

    // The theme provided at context or above it; AppTheme::light() when none is.
    static const AppThemeData &of(const QWidget *context);

    bool operator==(const AppThemeData &) const = default;
};

}  // namespace vorna
