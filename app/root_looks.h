#pragma once

#include "core/bloc/subscription.h"

#include <QLocale>

#include <functional>
#include <memory>

class QWidget;

namespace vorna {

class AccessibilityMediaQuery;
class LanguageFollower;
class ThemeAnimator;
class ThemeFollower;
struct ActivePalette;

// The look and the language of every page: the theme of the appearance holder with the
// accessibility settings applied, animated between changes, and the language holder's
// locale on every window and in the formatting of dates and numbers. The root widget makes
// one over the holders its scope provides.
class RootLooks final
{
public:
    RootLooks(QWidget *root, ActivePalette &palette);
    ~RootLooks();

    QLocale locale() const;
    Subscription listenLocale(std::function<void(const QLocale &locale)> listener);

private:
    QWidget *m_root;
    std::unique_ptr<ThemeAnimator> m_animator;
    std::unique_ptr<AccessibilityMediaQuery> m_media;
    std::unique_ptr<ThemeFollower> m_themeFollower;
    std::unique_ptr<LanguageFollower> m_languageFollower;
    Subscription m_dateLocale;
};

}  // namespace vorna
