/*
 * Puts the cubit's locale on the app's top-level windows, once when constructed and again on each
 * state change. The locale is read from the cubit at that moment, so no copy is kept here that
 * could fall out of step.
 */
#include "language_follower.h"

#include "language_cubit.h"

#include "l10n/localizations_scope.h"

#include <QApplication>
#include <QWidget>

namespace vorna {

LanguageFollower::LanguageFollower(LanguageCubit &cubit, QObject *parent)
    : QObject(parent)
    , m_cubit(cubit)
{
    applyToWindows();
    m_subscription = cubit.listen([this](const LanguageState &) { applyToWindows(); });
}

void LanguageFollower::applyTo(QWidget *window) const
{
    applyLocale(window, m_cubit.state().locale());
}

void LanguageFollower::applyToWindows() const
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Tooltips and popup menus take their texts from the window they belong to.
        const Qt::WindowType type = window->windowType();
        if (type == Qt::ToolTip || type == Qt::Popup)
            continue;
        applyTo(window);
    }
}

}  // namespace vorna
