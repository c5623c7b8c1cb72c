/*
 * Reads a typed amount one character at a time into a whole number, stopping with no value at the
 * first character that does not fit.
 */
#include "claim_amount.h"

#include <limits>

namespace vorna {

std::optional<qint64> parseClaimAmount(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    qint64 value = 0;
    bool sawDigit = false;
    bool lastWasSeparator = false;
    for (const QChar c : text) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c.unicode() >= 0x0966 && c.unicode() <= 0x096F)  // Devanagari digits
            digit = c.unicode() - 0x0966;
        if (digit >= 0) {
            // Tested before multiplying, since signed overflow is undefined. After
            // 922337203685477580 a 7 still fits, giving the largest qint64, but an 8 is refused.
            if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
                return std::nullopt;
            value = value * 10 + digit;
            sawDigit = true;
            lastWasSeparator = false;
            continue;
        }
        // A grouping comma stands between digits only.
        if (c == u',' && sawDigit && !lastWasSeparator) {
            // Group sizes are not checked, so "1,50,000" and "150,000" both give 150000, while
            // "1,,5" is refused at the second comma.
            lastWasSeparator = true;
            continue;
        }
        return std::nullopt;
    }
    // A trailing comma, as in "1,500,", is refused.
    if (!sawDigit || lastWasSeparator)
        return std::nullopt;
    return value;
}

}  // namespace vorna
