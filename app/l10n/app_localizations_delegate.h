#pragma once

#include <QtCore/QLocale>

#include <memory>

namespace vorna {

class AppLocalizations;

// The stateless loader of the localizations of a locale.
class AppLocalizationsDelegate final
{
public:
    static const AppLocalizationsDelegate &instance();

    // True exactly for the languages "en" and "ne".
    bool isSupported(const QLocale &locale) const;
    // Complete on return, so the first frame already has its texts.
    std::unique_ptr<AppLocalizations> load(const QLocale &locale) const;
    bool shouldReload(const AppLocalizationsDelegate &) const { return false; }
};

}  // namespace vorna
