#pragma once

#include "app_theme_data.h"

#include <QObject>
#include <QVariantAnimation>

class QWidget;

namespace vorna {

// Carries the theme in force from one application theme to the next over 200 ms, or at
// once when motion is reduced. It owns no widget: the root widget provides current() and
// repaints on changed(). Time comes from the animation alone, so a test can step it.
class ThemeAnimator final : public QObject
{
    Q_OBJECT

public:
    explicit ThemeAnimator(AppThemeData initial, QObject *parent = nullptr);

    const AppThemeData &current() const { return m_current; }
    const AppThemeData &target() const { return m_target; }
    bool isAnimating() const;

    // Moves from the current theme, even half-way through a change, towards target; a
    // target that is already the destination changes nothing.
    void animateTo(const AppThemeData &target);

    bool reducedMotion() const { return m_reducedMotion; }
    // With reduced motion every change applies at once; a running change ends at its target.
    void setReducedMotion(bool reduced);

    QVariantAnimation &animation() { return m_animation; }

signals:
    void changed();

private:
    void step(double t);
    void jumpToTarget();

    AppThemeData m_from;
    AppThemeData m_target;
    AppThemeData m_current;
    QVariantAnimation m_animation;
    bool m_reducedMotion = false;
};

// Provides the animator's theme to root and everything below it, with its palette for the
// stock widgets, and sends the whole tree an appearance change at every step of a change.
void provideTheme(QWidget *root, ThemeAnimator &animator);

}  // namespace vorna
