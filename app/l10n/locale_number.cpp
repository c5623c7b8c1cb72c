/*
 * Groups ASCII digits with commas first and only then swaps them for the locale's digits, so the
 * grouping is the same in both scripts.
 */
#include "l10n/locale_number.h"

namespace vorna {

QString groupedLocaleNumber(qint64 value, QStringView localeName)
{
    // Unsigned, so that the smallest qint64 has a magnitude too.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    const QString digits = groupedLocaleDigits(QString::number(magnitude), localeName);
    // The sign goes on after grouping: counted as a digit, it would turn -123 into "-,123".
    return value < 0 ? u'-' + digits : digits;
}

QString groupedLocaleDigits(QStringView digits, QStringView localeName)
{
    QString text;
    text.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts from the right: for 56789, 5 - i is 3 at i = 2, so the comma falls before the 7.
        if (i != 0 && (digits.size() - i) % 3 == 0)
            text += u',';
        text += digits[i];
    }
    return localeDigits(text, localeName);
}

QString localeDigits(QStringView text, QStringView localeName)
{
    QString written = text.toString();
    if (localeName != u"ne")
        return written;
    for (QChar &character : written) {
        if (character >= u'0' && character <= u'9')
            character = QChar(char16_t(u'\u0966' + (character.unicode() - u'0')));
    }
    return written;
}

}  // namespace vorna
