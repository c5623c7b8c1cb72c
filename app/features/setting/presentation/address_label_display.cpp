/*
 * Compares the label exactly, case included, so "home" is looked up in the translations while
 * "Home" comes back untouched.
 */
#include "address_label_display.h"

#include "l10n/l10n.h"

namespace vorna {

QString addressLabelDisplay(const QWidget *context, const QString &label)
{
    if (label == QLatin1String("home"))
        return l10n::addressHome(context);
    if (label == QLatin1String("work"))
        return l10n::addressWork(context);
    if (label == QLatin1String("other"))
        return l10n::addressOther(context);
    return label;
}

}  // namespace vorna
