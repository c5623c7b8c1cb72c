/*
 * Keeps the social links in a fixed array whose slots follow keys(): the position of a key there
 * is the index of its link. Reading, lookup and writing all go through that order.
 */
#include "social_links_model.h"

namespace vorna {

const QStringList &SocialLinksModel::keys()
{
    // The number of keys must match the size of m_links, since the loops use one index for both; a
    // new key needs a larger array.
    static const QStringList keys{
        QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("tiktok"),
        QStringLiteral("youtube"),  QStringLiteral("x"),         QStringLiteral("linkedin"),
        QStringLiteral("website"),
    };
    return keys;
}

SocialLinksModel SocialLinksModel::fromJson(const nlohmann::ordered_json &json)
{
    SocialLinksModel links;
    for (int index = 0; index < keys().size(); ++index) {
        const auto value = json.find(keys().at(index).toStdString());
        // A skipped value leaves its slot empty, so one bad link does not affect the others.
        if (value != json.end() && value->is_string())
            links.m_links[index] = QString::fromStdString(value->get<std::string>()).trimmed();
    }
    return links;
}

QString SocialLinksModel::valueOf(const QString &key) const
{
    // The match is exact, case included: "Facebook" is not found and gives an empty text.
    const qsizetype index = keys().indexOf(key);
    return index < 0 ? QString() : m_links[index];
}

bool SocialLinksModel::isEmpty() const
{
    return std::all_of(m_links.begin(), m_links.end(),
                       [](const QString &link) { return link.isEmpty(); });
}

nlohmann::ordered_json SocialLinksModel::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Empty links are written too, so all the keys are present and fromJson() reads back an equal
    // object.
    for (int index = 0; index < keys().size(); ++index)
        json[keys().at(index).toStdString()] = m_links[index].toStdString();
    return json;
}

}  // namespace vorna
