/*
 * Base of the interface texts of one language: it keeps the locale name and finds the
 * localizations provided above a widget.
 */
#include "l10n/app_localizations.h"

#include "core/bloc/provider.h"

namespace vorna {

AppLocalizations::AppLocalizations(QString localeName)
    : m_localeName(std::move(localeName))
{}

AppLocalizations::~AppLocalizations() = default;

const AppLocalizations *AppLocalizations::of(const QWidget *context)
{
    return ProviderScope::find<AppLocalizations>(context);
}

}  // namespace vorna
