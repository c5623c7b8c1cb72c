#pragma once

#include "core/bloc/media_settings.h"
#include "core/bloc/subscription.h"

#include <QObject>

#include <functional>

namespace vorna {

class AppearanceCubit;
class ThemeAnimator;
struct ActivePalette;

// Keeps the theme in force equal to the user's choice: the palette and mode of the
// appearance holder, the high-contrast pair while the merged media settings ask for high
// contrast, and the change applied at once while they disable animations. The root widget
// makes one over the animator it provides and calls follow() whenever the merged media
// settings change; everything passed in outlives it.
class ThemeFollower final : public QObject
{
    Q_OBJECT

public:
    // mergedMedia: the media settings in force, the device's with the app's own merged in.
    ThemeFollower(AppearanceCubit &appearance, std::function<MediaSettings()> mergedMedia,
                  ThemeAnimator &animator, ActivePalette &palette, QObject *parent = nullptr);

    void follow();

    // Whether the platform draws dark, for the mode "system".
    static bool platformIsDark();

private:
    AppearanceCubit &m_appearance;
    std::function<MediaSettings()> m_mergedMedia;
    ThemeAnimator &m_animator;
    ActivePalette &m_palette;
    Subscription m_subscription;
};

}  // namespace vorna
