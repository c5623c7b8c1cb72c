#pragma once

#include <QtCore/QList>
#include <QtCore/QLocale>

#include <memory>

namespace vorna {

class AppLocalizations;

// The supported locales: English, then Nepali. The first is the fallback.
const QList<QLocale> &supportedLocales();

// The supported locale for a requested one: the same locale, else one of the same
// language ("ne" for Nepali with any region), else English.
QLocale resolveSupportedLocale(const QLocale &requested);

// New localizations for the locale's language, "en" or "ne"; region and script are
// ignored. Any other language throws std::invalid_argument ("AppLocalizations.delegate
// failed to load unsupported locale "hi"...").
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);

}  // namespace vorna
