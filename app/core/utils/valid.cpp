#include "core/utils/valid.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace vorna {

namespace {

constexpr char16_t kDevanagariZero = u'\u0966';
constexpr char16_t kDevanagariNine = u'\u096F';

bool patternFound(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

}  // namespace

QString toAsciiDigits(const QString &text)
{
    QString ascii = text;
    for (QChar &c : ascii) {
        if (c >= kDevanagariZero && c <= kDevanagariNine)
            c = QChar(u'0' + (c.unicode() - kDevanagariZero));
    }
    return ascii;
}

std::optional<QString> tryNormalizeNepalMobile(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QString digits;
    for (const QChar c : toAsciiDigits(text)) {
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
    // A dot-atom local part (atoms of letters, digits and !#$%&'*+/=?^_`{|}~- joined by
    // single dots), then two or more domain labels of letters, digits and inner hyphens, the
    // last of letters only. Written so that no part can match the same text two ways.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                       R"(@([A-Za-z0-9]+(-+[A-Za-z0-9]+)*\.)+[A-Za-z]+\z)"));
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
    // Words of letters in any script with their combining marks (Devanagari vowel signs,
    // virama, nukta) and the joiners that Nepali keyboards put inside words, one blank
    // between words; the first word has two characters at least. A blank may end the
    // text, as while the next word is being typed.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\p{L}[\p{L}\p{M}\x{200C}\x{200D}]+( \p{L}[\p{L}\p{M}\x{200C}\x{200D}]*)* ?\z)"));
    return patternFound(pattern, text);
}

bool isCoordinatePair(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QStringList parts = trimmed.split(u',');
    return parts.size() == 2 && std::all_of(parts.begin(), parts.end(), [](const QString &part) {
               return isDecimalNumber(part.trimmed());
           });
}

bool isDecimalNumber(const QString &text)
{
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return decimal.match(text).hasMatch();
}

OptionalRupees readOptionalRupees(const QString &text)
{
    const QString digits = toAsciiDigits(text.trimmed());
    if (digits.isEmpty())
        return {};
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return {.valid = false};
    return {.amount = digits.toLongLong()};
}

}  // namespace vorna
