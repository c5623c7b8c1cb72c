#pragma once

#include "app_theme_data.h"
#include "theme_mode.h"

#include <QString>

class QWidget;

namespace vorna {

// The four application themes for one palette, and the choice among them.
struct AppThemeSet final
{
    AppThemeData light;
    AppThemeData dark;
    AppThemeData highContrastLight;
    AppThemeData highContrastDark;

    // The theme for mode; system follows platformDark. highContrast picks the
    // high-contrast variant of the chosen brightness.
    const AppThemeData &select(ThemeMode mode, bool platformDark, bool highContrast) const;
};

// Builds the application themes. Holds no state: every call builds new themes, sharing the
// derived colour sets of the theme cache.
class AppTheme final
{
public:
    AppTheme() = delete;

    // The fixed maroon-and-gold light theme, without extensions.
    static AppThemeData light();
    // light() carrying the palette's light set, its switch and skeleton colours, and in high
    // contrast the set's text and outline colours in the scheme.
    static AppThemeData themeForLight(const QString &paletteKey, bool highContrast = false);
    // A dark theme built entirely from the palette's dark set.
    static AppThemeData themeForDark(const QString &paletteKey, bool highContrast = false);
    // The four themes the root widget installs.
    static AppThemeSet themesFor(const QString &paletteKey);

    // The fixed look of the picture and camera pages, whatever the palette and mode: a
    // black ground with a near-black panel, the maroon bar and gold texts, icons, borders
    // and buttons.
    static const AppThemeData &cameraLook();

    static constexpr int themeAnimationMs = 200;
};

// Gives host and everything below it the camera look instead of the theme in force.
void provideCameraLook(QWidget *host);

// The success green of the theme in force at context: darker on light schemes.
QColor successColor(const QWidget *context);
QColor successColor(Brightness brightness);

}  // namespace vorna
