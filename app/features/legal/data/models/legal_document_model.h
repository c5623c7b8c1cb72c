#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One published legal document (terms, a policy) for one role, with the time the user
// accepted its current version, if they have.
struct LegalDocumentModel final
{
    QString contentType;
    QString role;
    QString titleEn;
    std::optional<QString> titleNe;
    std::optional<QString> bodyEn;
    std::optional<QString> bodyNe;
    std::optional<QDateTime> publishedAt;
    std::optional<QDateTime> acceptedAt;

    // Lenient: every text in its text form whatever its JSON kind; a "title" that is not an
    // object gives an empty English title and no Nepali one; an instant that cannot be read
    // is absent.
    static LegalDocumentModel fromMap(const nlohmann::ordered_json &map);

    // The Nepali text for "ne" when it is present and not blank; the English one otherwise.
    QString titleFor(const QString &languageCode) const;
    QString bodyFor(const QString &languageCode) const;
    // contentType ":" role, the document's identity on screen.
    QString key() const;
    bool isAccepted() const { return acceptedAt.has_value(); }

    bool operator==(const LegalDocumentModel &) const = default;
};

}  // namespace vorna
