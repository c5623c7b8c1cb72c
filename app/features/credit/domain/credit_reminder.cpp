/*
 * Builds reminder links as plain strings; nothing is opened or sent here. Phone and message are
 * encoded apart, so neither can break the link's structure.
 */
#include "credit_reminder.h"

#include "core/utils/valid.h"

#include <QUrl>

namespace vorna {

namespace {

QString whatsAppNumber(const QString &phone)
{
    // A recognised mobile comes back without the country code, so 977 is put in front.
    if (const std::optional<QString> mobile = tryNormalizeNepalMobile(phone))
        return QStringLiteral("977") + *mobile;
    // Otherwise only ASCII digits are kept: "+977 1-23" becomes "977123" and gets no second 977.
    QString digits;
    for (const QChar character : phone)
        if (character >= u'0' && character <= u'9')
            digits += character;
    return digits.startsWith(QLatin1String("977")) ? digits : QStringLiteral("977") + digits;
}

// The phone as stored, its characters that would end the path encoded.
QString smsAddress(const QString &phone)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(phone, "+"));
}

}  // namespace

QString reminderUriComponent(const QString &text)
{
    // The listed characters are exempt besides those Qt leaves alone: "a & b!" becomes
    // "a%20%26%20b!".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

QString reminderWhatsAppLink(const QString &base, const QString &phone, const QString &message)
{
    return base + whatsAppNumber(phone) + QStringLiteral("?text=") + reminderUriComponent(message);
}

QString reminderSmsLink(const QString &phone, const QString &message)
{
    return QStringLiteral("sms:") + smsAddress(phone) + QStringLiteral("?body=") +
           reminderUriComponent(message);
}

QString reminderSmsLinkWithoutBody(const QString &phone)
{
    return QStringLiteral("sms:") + smsAddress(phone);
}

}  // namespace vorna
