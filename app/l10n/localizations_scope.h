#pragma once

#include <memory>

class QLocale;
class QWidget;

namespace vorna {

class AppLocalizations;

// Provides localizations to root and everything below it, replacing (and then freeing)
// the ones root provided before. Root's widget locale follows, for Qt's own widgets, and
// root's whole widget tree receives one QEvent::LanguageChange, on which pages re-read
// their texts: a language switch keeps pages, scroll positions and typed input.
void applyLocalizations(QWidget *root, std::unique_ptr<AppLocalizations> localizations);

// The localizations of the supported locale that best matches locale, applied to root.
void applyLocale(QWidget *root, const QLocale &locale);

}  // namespace vorna
