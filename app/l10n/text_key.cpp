/*
 * Calls the stored function only when a key is set and localizations are found above context.
 */
#include "l10n/text_key.h"

#include "l10n/app_localizations.h"

namespace vorna {

std::optional<QString> TextKey::read(const QWidget *context) const
{
    if (!m_read || !AppLocalizations::of(context))
        return std::nullopt;
    return m_read(context);
}

}  // namespace vorna
