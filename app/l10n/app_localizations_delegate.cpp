/*
 * Checks a locale by its language alone and builds its localizations through the lookup, which
 * throws for a language that isSupported refuses; instance() hands out one shared constant
 * delegate.
 */
#include "l10n/app_localizations_delegate.h"

#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

namespace vorna {

const AppLocalizationsDelegate &AppLocalizationsDelegate::instance()
{
    static const AppLocalizationsDelegate delegate;
    return delegate;
}

bool AppLocalizationsDelegate::isSupported(const QLocale &locale) const
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Nepali;
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const QLocale &locale) const
{
    return lookupAppLocalizations(locale);
}

}  // namespace vorna
