/*
 * Wraps the platform configuration as raw JSON, with typed getters and setters over its sections,
 * and builds the body that saves it. Getters go through section(), which stands in an empty object
 * for a missing or misshapen section, so they need no checks of their own. Setters write into the
 * raw document, and setAppVersionField() also marks the platform as changed. toPatchBody() reads
 * everything back through the getters and sends app versions for the marked platforms only.
 */
#include "admin_platform_config_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

const Json &emptyConfigObject()
{
    // Static because section() returns a reference to it; a temporary would be gone before the
    // caller could read it.
    static const Json empty = Json::object();
    return empty;
}

std::string key(const QString &text)
{
    return text.toStdString();
}

}  // namespace

const QStringList &AdminPlatformConfigModel::platforms()
{
    // toPatchBody() walks this list, so it sets the order of the platforms sent, and a marked
    // platform that is not in it is left out.
    static const QStringList list{QStringLiteral("android"), QStringLiteral("ios"),
                                  QStringLiteral("macos"), QStringLiteral("windows")};
    return list;
}

const QStringList &AdminPlatformConfigModel::versionFields()
{
    static const QStringList list{QStringLiteral("version"), QStringLiteral("minVersion"),
                                  QStringLiteral("storeUrl")};
    return list;
}

const QStringList &AdminPlatformConfigModel::socialKeys()
{
    static const QStringList list{QStringLiteral("facebook"), QStringLiteral("instagram"),
                                  QStringLiteral("tiktok"),   QStringLiteral("youtube"),
                                  QStringLiteral("x"),        QStringLiteral("linkedin"),
                                  QStringLiteral("website")};
    return list;
}

AdminPlatformConfigModel::AdminPlatformConfigModel(Json raw)
    : m_raw(std::make_unique<Json>(raw.is_object() ? std::move(raw) : Json::object()))
{}

AdminPlatformConfigModel::AdminPlatformConfigModel(const AdminPlatformConfigModel &other)
    : m_raw(std::make_unique<Json>(*other.m_raw))
    , m_dirty(other.m_dirty)
{}

AdminPlatformConfigModel &AdminPlatformConfigModel::operator=(const AdminPlatformConfigModel &other)
{
    if (this != &other) {
        // The unique_ptr has to be cloned by hand so that the two models share no document. A
        // moved-from model holds a null pointer and must only be assigned to or destroyed.
        m_raw = std::make_unique<Json>(*other.m_raw);
        m_dirty = other.m_dirty;
    }
    return *this;
}

AdminPlatformConfigModel::AdminPlatformConfigModel(AdminPlatformConfigModel &&) noexcept = default;
AdminPlatformConfigModel &
AdminPlatformConfigModel::operator=(AdminPlatformConfigModel &&) noexcept = default;
AdminPlatformConfigModel::~AdminPlatformConfigModel() = default;

AdminPlatformConfigModel AdminPlatformConfigModel::copy() const
{
    Json raw = *m_raw;
    // Puts an object in place of each of these sections that is missing or misshapen. setNumber()
    // depends on this for billing and loyalty, since it writes only into a section that exists.
    // The result starts with no platform marked as changed, unlike one made by the copy
    // constructor.
    for (const char *name : {"billing", "loyalty", "socialLinks", "survey"})
        raw[name] = section(QString::fromLatin1(name));
    return AdminPlatformConfigModel(std::move(raw));
}

const Json &AdminPlatformConfigModel::section(const QString &name) const
{
    const auto found = m_raw->find(key(name));
    // The reference points into m_raw, so it must not be kept across a setter that replaces the
    // section.
    return found != m_raw->end() && found->is_object() ? *found : emptyConfigObject();
}

Json *AdminPlatformConfigModel::writableSection(const QString &name)
{
    const auto found = m_raw->find(key(name));
    return found != m_raw->end() && found->is_object() ? &*found : nullptr;
}

qint64 AdminPlatformConfigModel::number(const QString &name, const QString &field) const
{
    return json_read::truncatedInteger(section(name), key(field).c_str()).value_or(0);
}

void AdminPlatformConfigModel::setNumber(const QString &name, const QString &field, qint64 value)
{
    // Without an object under this name the value is dropped silently; the section is not created.
    if (Json *target = writableSection(name))
        (*target)[key(field)] = value;
}

bool AdminPlatformConfigModel::maintenanceMode() const
{
    return json_read::trueOnly(*m_raw, "maintenanceMode");
}

void AdminPlatformConfigModel::setMaintenanceMode(bool on)
{
    (*m_raw)["maintenanceMode"] = on;
}

QString AdminPlatformConfigModel::socialLink(const QString &name) const
{
    return json_read::text(section(QStringLiteral("socialLinks")), key(name).c_str());
}

void AdminPlatformConfigModel::setSocialLink(const QString &name, const QString &link)
{
    // Edits a copy of the section and puts it back, which keeps the other links and, unlike
    // setNumber(), creates the section when it is missing.
    Json links = section(QStringLiteral("socialLinks"));
    links[key(name)] = key(link);
    (*m_raw)["socialLinks"] = std::move(links);
}

QString AdminPlatformConfigModel::surveyUrl() const
{
    return json_read::text(section(QStringLiteral("survey")), "url");
}

QString AdminPlatformConfigModel::surveyTitle() const
{
    return json_read::text(section(QStringLiteral("survey")), "title");
}

// Replaces the whole section, so keys other than url and title do not survive.
void AdminPlatformConfigModel::setSurvey(const QString &url, const QString &title)
{
    (*m_raw)["survey"] = Json{{"url", key(url.trimmed())}, {"title", key(title.trimmed())}};
}

QString AdminPlatformConfigModel::appVersionField(const QString &platform,
                                                  const QString &field) const
{
    const Json &versions = section(QStringLiteral("appVersion"));
    return json_read::text(json_read::object(versions, key(platform).c_str()), key(field).c_str());
}

void AdminPlatformConfigModel::setAppVersionField(const QString &platform, const QString &field,
                                                  const QString &value)
{
    const QString trimmed = value.trimmed();
    // With "2.1" stored, entering " 2.1 " changes nothing and leaves the platform unmarked. Once
    // marked, a platform stays so even if a later edit restores the old value.
    if (trimmed == appVersionField(platform, field))
        return;
    Json versions = section(QStringLiteral("appVersion"));
    Json one = json_read::object(versions, key(platform).c_str());
    one[key(field)] = key(trimmed);
    versions[key(platform)] = std::move(one);
    (*m_raw)["appVersion"] = std::move(versions);
    m_dirty.insert(platform);
}

Json AdminPlatformConfigModel::toPatchBody() const
{
    Json body = Json::object();
    body["billing"] = section(kBilling);
    body["loyalty"] = section(kLoyalty);
    body["maintenanceMode"] = maintenanceMode();
    Json links = Json::object();
    for (const auto &[name, link] : section(QStringLiteral("socialLinks")).items()) {
        // Links that are null or of another type are left out of the body, while an empty string
        // is sent and so can clear a link.
        if (link.is_string())
            links[name] = link;
    }
    body["socialLinks"] = std::move(links);
    body["survey"] = Json{{"url", key(surveyUrl())}, {"title", key(surveyTitle())}};
    if (!m_dirty.isEmpty()) {
        Json versions = Json::object();
        for (const QString &platform : platforms()) {
            if (!m_dirty.contains(platform))
                continue;
            Json fields = Json::object();
            // A marked platform is sent with all its version fields: changing only the android
            // storeUrl also sends its version and minVersion.
            for (const QString &field : versionFields())
                fields[key(field)] = key(appVersionField(platform, field));
            versions[key(platform)] = std::move(fields);
        }
        body["appVersion"] = std::move(versions);
    }
    return body;
}

}  // namespace vorna
