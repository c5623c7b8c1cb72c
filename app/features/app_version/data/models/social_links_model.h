#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <array>

namespace vorna {

// The platform's seven social links, always in the order of keys().
class SocialLinksModel final
{
public:
    static const QStringList &keys();

    // A string value trimmed; anything else, and a missing key, empty. Never fails.
    static SocialLinksModel fromJson(const nlohmann::ordered_json &json);

    // Empty for a key that is not one of the seven.
    QString valueOf(const QString &key) const;
    bool isEmpty() const;
    nlohmann::ordered_json toJson() const;

    bool operator==(const SocialLinksModel &) const = default;

private:
    std::array<QString, 7> m_links{};
};

}  // namespace vorna
