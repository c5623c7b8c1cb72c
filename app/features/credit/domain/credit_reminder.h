#pragma once

#include <QString>

namespace vorna {

// The reminder a dealer sends a customer of a credit account, as links to a chat or a text
// message. Texts go in as URI components: every character but ASCII letters, digits and
// - _ . ! ~ * ' ( ) is percent-encoded as its UTF-8 bytes.
QString reminderUriComponent(const QString &text);

// WhatsApp's click-to-chat link at base (ending in "/"): Nepal's code 977 and the number, then
// "?text=" and the message. A Nepali mobile number in any of its written forms ("98…",
// "0981-234-5678", "+977 98…") is its ten digits after 977; another number keeps its digits,
// with 977 put in front unless it starts with it.
QString reminderWhatsAppLink(const QString &base, const QString &phone, const QString &message);

// The text-message link to phone with the message as its body ("sms:…?body=…"), and the one
// without a body for a composer that takes none.
QString reminderSmsLink(const QString &phone, const QString &message);
QString reminderSmsLinkWithoutBody(const QString &phone);

}  // namespace vorna
