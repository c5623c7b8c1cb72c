/*
 * Sets up the theme, media settings and locale in the constructor, so they are in place before a
 * benchmark builds its widgets under the window.
 */
#include "themed_window.h"

#include "core/bloc/provider.h"
#include "core/theme/app_theme.h"
#include "l10n/localizations_scope.h"

#include <QLocale>
#include <QVBoxLayout>

namespace vorna::bench {

ThemedWindow::ThemedWindow()
    : m_theme(AppTheme::themeForLight(QStringLiteral("maroon")))
{
    // The scope gets pointers to members. m_window is declared last and so is destroyed before
    // them.
    scope().provide(&m_theme);
    scope().provide(&m_media);
    applyLocale(&m_window, QLocale(QStringLiteral("en")));
}

ProviderScope &ThemedWindow::scope()
{
    return ProviderScope::of(&m_window);
}

void ThemedWindow::show(QSize size, std::initializer_list<QWidget *> column)
{
    auto *layout = new QVBoxLayout(&m_window);
    for (QWidget *widget : column)
        layout->addWidget(widget);
    m_window.resize(size);
    m_window.show();
}

}  // namespace vorna::bench
