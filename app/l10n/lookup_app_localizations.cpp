/*
 * Settles which languages have texts and makes the object for one of them. Resolving always gives
 * a supported locale, while the lookup throws for other languages, so an arbitrary locale goes
 * through resolveSupportedLocale first.
 */
#include "l10n/lookup_app_localizations.h"

#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_ne.h"

#include <stdexcept>

namespace vorna {

const QList<QLocale> &supportedLocales()
{
    static const QList<QLocale> locales = {QLocale(QLocale::English), QLocale(QLocale::Nepali)};
    return locales;
}

QLocale resolveSupportedLocale(const QLocale &requested)
{
    const QList<QLocale> &supported = supportedLocales();
    for (const QLocale &locale : supported) {
        if (locale == requested)
            return locale;
    }
    // Reached only without an exact match: en_GB equals neither entry, but its language gives the
    // English one. A Hindi locale fails here too and gets the front of the list.
    for (const QLocale &locale : supported) {
        if (locale.language() == requested.language())
            return locale;
    }
    return supported.front();
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::English:
        return std::make_unique<AppLocalizationsEn>();
    case QLocale::Nepali:
        return std::make_unique<AppLocalizationsNe>();
    default:
        throw std::invalid_argument(
            "AppLocalizations.delegate failed to load unsupported locale \"" +
            locale.bcp47Name().toStdString() + "\". The supported locales are \"en\" and \"ne\".");
    }
}

}  // namespace vorna
