/*
 * Derives avatar initials from a name or, failing that, a phone number, without splitting a
 * surrogate pair.
 */
#include "profile_initials.h"

#include <QRegularExpression>
#include <QStringList>

namespace vorna {

namespace {

// The first character of text, a surrogate pair kept whole.
QString firstCharacter(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

}  // namespace

QString profileInitials(const QString &name, const QString &phone)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return phone.isEmpty() ? QStringLiteral("?") : firstCharacter(phone);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(blanks, Qt::SkipEmptyParts);
    // The trimmed text is not empty, so there is at least one word: "ab cd ef" gives "AE", a lone
    // "ab" gives "A".
    QString initials = firstCharacter(words.constFirst());
    if (words.size() >= 2)
        initials += firstCharacter(words.constLast());
    return initials.toUpper();
}

}  // namespace vorna
