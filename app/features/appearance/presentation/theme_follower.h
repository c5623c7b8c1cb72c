#pragma once

#include "core/bloc/subscription.h"

#include <QObject>

namespace vorna {

class AccessibilityMediaQuery;
class AppearanceCubit;
class ThemeAnimator;
struct ActivePalette;

// Keeps the theme in force equal to the user's choice: the palette and mode of the
// appearance holder, the high-contrast pair while the merged media settings ask for high
// contrast, and the change applied at once while they disable animations. The root widget
// makes one over the animator it provides; everything passed in outlives it.
class ThemeFollower final : public QObject
{
    Q_OBJECT

public:
    ThemeFollower(AppearanceCubit &appearance, AccessibilityMediaQuery &media,
                  ThemeAnimator &animator, ActivePalette &palette, QObject *parent = nullptr);

    // Whether the platform draws dark, for the mode "system".
    static bool platformIsDark();

private:
    void follow();

    AppearanceCubit &m_appearance;
    AccessibilityMediaQuery &m_media;
    ThemeAnimator &m_animator;
    ActivePalette &m_palette;
    Subscription m_subscription;
};

}  // namespace vorna
