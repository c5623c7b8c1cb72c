#include "core/utils/valid.h"

#include <QtCore/QRegularExpression>

namespace vorna {

namespace {

bool patternFound(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

}  // namespace

std::optional<QString> tryNormalizeNepalMobile(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    while (digits.size() > 10 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() == 13 && digits.startsWith(u"977"))
        digits.remove(0, 3);
    if (digits.size() == 10 &&
        (digits.startsWith(u"97") || digits.startsWith(u"98") || digits.startsWith(u"99")))
        return digits;
    return std::nullopt;
}

bool isNepalMobileNumber(const QString &text)
{
    return tryNormalizeNepalMobile(text).has_value();
}

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[a-zA-Z0-9.]+@[a-zA-Z0-9]+\.[a-zA-Z]+)"));
    return patternFound(pattern, text);
}

bool isValidUrl(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^[-a-zA-Z0-9@:%._\+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b([-a-zA-Z0-9()@:%_\+.~#?&//=]*))"));
    return patternFound(pattern, text);
}

bool isValidName(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"((^[A-Za-z]{2,16})([ ]{0,1})([A-Za-z]{1,16})?([ ]{0,1})?([A-Za-z]{1,16})?([ ]{0,1})?([A-Za-z]{1,16}))"));
    return patternFound(pattern, text);
}

bool isDecimalNumber(const QString &text)
{
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return decimal.match(text).hasMatch();
}

}  // namespace vorna
