#include "core/format/format_to_locale.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "l10n/locale_number.h"

#include "core/utils/valid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace vorna {

namespace {

QString localeNameOf(const QWidget *context)
{
    return isNepali(context) ? QStringLiteral("ne") : QStringLiteral("en");
}

// An amount as decimal digits, so rounding and grouping work on the value as written
// rather than on its nearest binary double.
struct Decimal
{
    bool negative = false;
    std::string whole;          // at least one digit
    std::string fraction;       // the first three decimals at most
    bool moreDecimals = false;  // a non-zero digit after those three
};

// Beyond the largest double no amount is a number.
constexpr qint64 kMaxWholeDigits = 309;

// A decimal number of the form isDecimalNumber accepts; none beyond any double's range.
std::optional<Decimal> decimalOfText(QStringView text)
{
    Decimal decimal;
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        decimal.negative = text[at++] == u'-';
    std::string digits;
    qint64 point = -1;
    for (; at < text.size() && text[at] != u'e' && text[at] != u'E'; ++at) {
        if (text[at] == u'.')
            point = qint64(digits.size());
        else
            digits += char(text[at].unicode());
    }
    if (point < 0)
        point = qint64(digits.size());
    if (at < text.size()) {
        // Clamped: an exponent this large is out of range whatever the digits.
        bool ok = false;
        const qint64 exponent = std::clamp<qint64>(text.mid(at + 1).toLongLong(&ok),
                                                   -10 * kMaxWholeDigits, 10 * kMaxWholeDigits);
        point +=
            ok ? exponent
               : (at + 1 < text.size() && text[at + 1] == u'-' ? -1 : 1) * 10 * kMaxWholeDigits;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return Decimal{decimal.negative, "0", {}, false};
    digits.erase(0, first);
    point -= qint64(first);
    if (point > kMaxWholeDigits)
        return std::nullopt;
    std::string decimals;
    if (point <= 0) {
        decimal.whole = "0";
        // Only whether a digit follows the third decimal matters, not how far on.
        decimals = std::string(std::size_t(std::min<qint64>(-point, 3)), '0') +
                   (-point > 3 ? std::string("1") : digits);
    } else {
        if (qint64(digits.size()) < point)
            digits.append(std::size_t(point) - digits.size(), '0');
        decimal.whole = digits.substr(0, std::size_t(point));
        decimals = digits.substr(std::size_t(point));
    }
    decimal.fraction = decimals.substr(0, 3);
    decimal.moreDecimals =
        decimals.size() > 3 && decimals.find_first_not_of('0', 3) != std::string::npos;
    return decimal;
}

bool allZero(const std::string &digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

// "#,##0" when whole, else "#,##0.00" rounded half away from zero.
QString formatDecimal(Decimal decimal, QStringView localeName)
{
    const auto grouped = [&](const std::string &digits) {
        return groupedLocaleDigits(QString::fromLatin1(digits), localeName);
    };
    if (allZero(decimal.fraction) && !decimal.moreDecimals) {
        const QString whole = grouped(decimal.whole);
        return decimal.negative && !allZero(decimal.whole) ? u'-' + whole : whole;
    }
    std::string paisa = decimal.whole + (decimal.fraction + "000").substr(0, 3);
    const bool roundUp = paisa.back() >= '5';
    paisa.pop_back();
    if (roundUp) {
        std::size_t digit = paisa.size();
        while (digit > 0 && paisa[digit - 1] == '9')
            paisa[--digit] = '0';
        if (digit == 0)
            paisa.insert(paisa.begin(), '1');
        else
            ++paisa[digit - 1];
    }
    const std::string whole = paisa.substr(0, paisa.size() - 2);
    const QString text = grouped(whole) + u'.' + grouped(paisa.substr(paisa.size() - 2));
    return decimal.negative && !allZero(paisa) ? u'-' + text : text;
}

// The shortest digits that give the double back; none when it is not finite.
std::optional<Decimal> decimalOfNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    return decimalOfText(QString::fromLatin1(text.data(), written.ptr - text.data()));
}

}  // namespace

bool isNepali(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations && localizations->localeName() == u"ne";
}

QString npr(const QWidget *context, double value)
{
    const std::optional<Decimal> decimal = decimalOfNumber(value);
    return l10n::rs(context) + u' ' +
           (decimal ? formatDecimal(*decimal, localeNameOf(context)) : QString::number(value));
}

QString npr(const QWidget *context, const QString &value)
{
    const QString trimmed = value.trimmed();
    if (isDecimalNumber(trimmed)) {
        if (const std::optional<Decimal> decimal = decimalOfText(trimmed))
            return l10n::rs(context) + u' ' + formatDecimal(*decimal, localeNameOf(context));
    }
    return l10n::rs(context) + u' ' + value;
}

QString formatNumberBasedOnLocale(const QWidget *context, qint64 n)
{
    return groupedLocaleNumber(n, localeNameOf(context));
}

QString formatDigitsBasedOnLocale(const QWidget *context, const QString &text)
{
    return localeDigits(text, localeNameOf(context));
}

QString formatTextBasedOnLocale(const QWidget *context, const QString &text)
{
    return isNepali(context) ? text.toUpper() : text.toLower();
}

}  // namespace vorna
