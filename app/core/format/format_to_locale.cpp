#include "core/format/format_to_locale.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "l10n/locale_number.h"

#include <QtCore/QLocale>

#include <cmath>
#include <limits>

namespace vorna {

namespace {

QString localeNameOf(const QWidget *context)
{
    return isNepali(context) ? QStringLiteral("ne") : QStringLiteral("en");
}

// The amount in "#,##0" or "#,##0.00"; none when it cannot be written in digits.
std::optional<QString> formatAmount(double value, const QString &localeName)
{
    // Beyond this every double is whole, and the whole part must fit a qint64.
    constexpr double limit = 9.0e18;
    if (!std::isfinite(value) || std::fabs(value) >= limit)
        return std::nullopt;
    if (value == std::round(value))
        return groupedLocaleNumber(qint64(value), localeName);
    const double cents = std::round(std::fabs(value) * 100);
    const auto whole = qint64(cents / 100);
    const auto fraction = qint64(cents - double(whole) * 100);
    QString text = groupedLocaleNumber(whole, localeName) + u'.' +
                   groupedLocaleNumber(fraction / 10, localeName) +
                   groupedLocaleNumber(fraction % 10, localeName);
    return value < 0 && cents != 0 ? u'-' + text : text;
}

}  // namespace

bool isNepali(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations && localizations->localeName() == u"ne";
}

QString npr(const QWidget *context, double value)
{
    const std::optional<QString> amount = formatAmount(value, localeNameOf(context));
    return l10n::rs(context) + u' ' + amount.value_or(QString::number(value));
}

QString npr(const QWidget *context, const QString &value)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(value.trimmed(), &ok);
    if (ok) {
        if (const std::optional<QString> amount = formatAmount(number, localeNameOf(context)))
            return l10n::rs(context) + u' ' + *amount;
    }
    return l10n::rs(context) + u' ' + value;
}

QString formatNumberBasedOnLocale(const QWidget *context, qint64 n)
{
    return groupedLocaleNumber(n, localeNameOf(context));
}

QString formatTextBasedOnLocale(const QWidget *context, const QString &text)
{
    return isNepali(context) ? text.toUpper() : text.toLower();
}

}  // namespace vorna
