#include "l10n/locale_number.h"

#include <algorithm>

namespace vorna {

QString groupedLocaleNumber(qint64 value, QStringView localeName)
{
    const char16_t zero = localeName == u"ne" ? u'\u0966' : u'0';
    // Unsigned, so that the smallest qint64 has a magnitude too.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString text;
    for (int digits = 0; digits == 0 || magnitude != 0; ++digits, magnitude /= 10) {
        if (digits != 0 && digits % 3 == 0)
            text += u',';
        text += QChar(char16_t(zero + magnitude % 10));
    }
    if (value < 0)
        text += u'-';
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace vorna
