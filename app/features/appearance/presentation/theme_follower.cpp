/*
 * Pushes the user's choice and the merged media settings into the animator and the active palette.
 * The constructor subscribes and runs follow() once for the state already held. Since follow()
 * reads both sources afresh on each run, it also serves when only the media settings have changed.
 */
#include "theme_follower.h"

#include "appearance_cubit.h"

#include "core/frame/active_palette.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_animator.h"

#include <QGuiApplication>
#include <QPalette>

namespace vorna {

ThemeFollower::ThemeFollower(AppearanceCubit &appearance,
                             std::function<MediaSettings()> mergedMedia, ThemeAnimator &animator,
                             ActivePalette &palette, QObject *parent)
    : QObject(parent)
    , m_appearance(appearance)
    , m_mergedMedia(std::move(mergedMedia))
    , m_animator(animator)
    , m_palette(palette)
{
    m_subscription = appearance.listen([this](const AppearanceState &) { follow(); });
    follow();
}

bool ThemeFollower::platformIsDark()
{
    // Lightness runs from 0 to 255: a window colour of 127 counts as dark, 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void ThemeFollower::follow()
{
    const AppearanceState &state = m_appearance.state();
    const MediaSettings media = m_mergedMedia();
    // Set before animateTo, so the animator knows it when the change starts.
    m_animator.setReducedMotion(media.disableAnimations);
    const AppThemeSet themes = AppTheme::themesFor(state.paletteKey);
    m_animator.animateTo(themes.select(state.themeMode, platformIsDark(), media.highContrast));
    m_palette.key.setValue(state.paletteKey);
}

}  // namespace vorna
