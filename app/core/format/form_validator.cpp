/*
 * Each check runs its tests in a fixed order and the first that fails picks the message. An empty
 * text gets the "required" message, and a wrong form and too great a length share one warning.
 * Lengths count UTF-16 units, so a character outside the basic plane counts twice.
 */
#include "core/format/form_validator.h"

#include "core/utils/valid.h"
#include "l10n/l10n.h"

namespace vorna {

std::optional<QString> phoneValidator(const QWidget *context, const QString &text)
{
    if (text.isEmpty())
        return l10n::phoneIsRequired(context);
    if (!isNepalMobileNumber(text))
        return l10n::phoneMustBeNepal(context);
    return std::nullopt;
}

std::optional<QString> urlValidator(const QWidget *context, const QString &text)
{
    if (text.isEmpty())
        return l10n::urlIsRequired(context);
    if (!isValidUrl(text) || text.size() > 1000)
        return l10n::urlWarning(context);
    return std::nullopt;
}

std::optional<QString> emailValidator(const QWidget *context, const QString &text)
{
    if (text.isEmpty())
        return l10n::emailIsRequired(context);
    if (!isValidEmail(text) || text.size() > 254)
        return l10n::emailWarning(context);
    return std::nullopt;
}

std::optional<QString> nameValidator(const QWidget *context, const QString &text)
{
    // A text of blanks is not empty here, so isValidName decides on it.
    if (text.isEmpty())
        return l10n::requiredField(context);
    if (!isValidName(text) || text.size() > 100)
        return l10n::letterWarning(context);
    return std::nullopt;
}

std::optional<QString> requiredValidator(const QWidget *context, const QString &text)
{
    // Trimmed for the test only: the caller's text keeps its outer blanks.
    if (text.trimmed().isEmpty())
        return l10n::requiredField(context);
    return std::nullopt;
}

}  // namespace vorna
