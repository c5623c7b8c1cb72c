/*
 * Blends one application theme into another and passes each intermediate theme on to a widget
 * tree. The animation runs from 0 to 1, step() mixes the two end themes into m_current, and
 * changed() makes the root refresh its palette and notify its tree. jumpToTarget() is the common
 * ending for finished and skipped animations.
 */
#include "theme_animator.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/provider.h"

#include "app_theme.h"
#include "kit_style.h"

#include <QPalette>
#include <QWidget>

namespace vorna {

// Members are initialised in declaration order, so m_current comes last and may move from initial.
ThemeAnimator::ThemeAnimator(AppThemeData initial, QObject *parent)
    : QObject(parent)
    , m_from(initial)
    , m_target(initial)
    , m_current(std::move(initial))
{
    m_animation.setDuration(AppTheme::themeAnimationMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { step(value.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, &ThemeAnimator::jumpToTarget);
}

bool ThemeAnimator::isAnimating() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

void ThemeAnimator::animateTo(const AppThemeData &target)
{
    if (target == m_target)
        return;
    m_animation.stop();
    // Starting from the theme on show avoids a visible jump when a running change is redirected.
    m_from = m_current;
    m_target = target;
    if (m_reducedMotion) {
        jumpToTarget();
        return;
    }
    m_animation.start();
}

void ThemeAnimator::setReducedMotion(bool reduced)
{
    m_reducedMotion = reduced;
    if (reduced && isAnimating()) {
        m_animation.stop();
        jumpToTarget();
    }
}

void ThemeAnimator::step(double t)
{
    // A value reported while the animation is not running must not overwrite a settled theme.
    if (!isAnimating())
        return;
    m_current = AppThemeData::lerp(m_from, m_target, t);
    Q_EMIT changed();
}

void ThemeAnimator::jumpToTarget()
{
    m_from = m_target;
    // If the last step already reached the target, a second changed() would only repeat the work.
    if (m_current == m_target)
        return;
    m_current = m_target;
    Q_EMIT changed();
}

void provideTheme(QWidget *root, ThemeAnimator &animator)
{
    // The animator changes its current theme in place; the scope hands out that object.
    ProviderScope::of(root).provide(const_cast<AppThemeData *>(&animator.current()));
    // The stock widgets (scroll bars, line edits, tooltips) take it through the palette.
    installKitStyle();
    root->setPalette(animator.current().palette());
    // Using root as context ends the connection when root is destroyed.
    QObject::connect(&animator, &ThemeAnimator::changed, root, [root, &animator] {
        root->setPalette(animator.current().palette());
        notifyAppearanceChanged(root);
    });
}

}  // namespace vorna
