#pragma once

#include "core/bloc/media_settings.h"
#include "core/theme/app_theme_data.h"

#include <QWidget>

#include <initializer_list>

namespace vorna {
class ProviderScope;
}

namespace vorna::bench {

// The window a benchmark's widgets are painted in: the maroon light theme, the media settings
// and the English texts a screen finds above it.
class ThemedWindow final
{
public:
    ThemedWindow();

    QWidget &window() { return m_window; }
    ProviderScope &scope();
    // Lays the widgets out in a column filling the window, at size, and shows it.
    void show(QSize size, std::initializer_list<QWidget *> column);

private:
    AppThemeData m_theme;
    MediaSettings m_media;
    QWidget m_window;
};

}  // namespace vorna::bench
