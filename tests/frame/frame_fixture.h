#pragma once

#include "build_tree.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/provider.h"
#include "core/illustration/asset_bundle.h"
#include "core/theme/app_theme.h"
#include "l10n/localizations_scope.h"

#include <QLocale>
#include <QWidget>

#include <memory>

namespace vorna::test {

// A shown window that provides what page widgets read: a theme, English or Nepali texts
// and media settings; assets come from the build's bundle.
class FrameHost
{
public:
    explicit FrameHost(const QString &palette = QStringLiteral("maroon"),
                       const QString &language = QStringLiteral("en"))
        : m_theme(AppTheme::themeForLight(palette))
    {
        AssetBundle::setDirectory(vorna::test::buildTreePath(QStringLiteral("data/vorna_assets")));
        ProviderScope::of(&m_window).provide(&m_theme);
        ProviderScope::of(&m_window).provide(&m_media);
        applyLocale(&m_window, QLocale(language));
        m_window.resize(480, 640);
    }
    ~FrameHost() { AssetBundle::setDirectory({}); }

    QWidget &window() { return m_window; }
    MediaSettings &media() { return m_media; }
    const AppThemeData &theme() const { return m_theme; }

    // Mounts child filling the window, shown.
    template <typename W> W *mount(W *child)
    {
        child->setParent(&m_window);
        child->setGeometry(m_window.rect());
        m_window.show();
        child->show();
        return child;
    }

private:
    AppThemeData m_theme;
    MediaSettings m_media;
    QWidget m_window;
};

}  // namespace vorna::test
