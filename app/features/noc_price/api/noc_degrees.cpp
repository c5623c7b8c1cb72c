/*
 * Turns the text of a degree field into a number and a number back into text; the two functions
 * share no state.
 */
#include "noc_degrees.h"

#include <QRegularExpression>

#include <cmath>

namespace vorna {

std::optional<double> parseNocDegrees(const QString &text)
{
    QString plain = text.trimmed();
    for (QChar &c : plain) {
        // These are the ten Devanagari digits in order, so the offset from 0x0966 is the digit's
        // value: U+0968 becomes '2'.
        if (c >= QChar(0x0966) && c <= QChar(0x096F))
            c = QChar(u'0' + (c.unicode() - 0x0966));
    }
    static const QRegularExpression decimal(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!decimal.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // An exponent can fit the pattern and still overflow, as in "1e999".
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString nocDegreesText(double value)
{
    QString text = QString::number(value, 'f', 6);
    // Six decimals mean there is a point, so the zeros of a whole part survive: "100.000000" stops
    // at "100.", then loses the point.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

}  // namespace vorna
