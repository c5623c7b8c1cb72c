#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace vorna {

// The platform's configuration document as GET "/admin/config" gives it, kept whole: keys
// this client does not know (the More layout, tracking, support) stay in the raw map and are
// never sent. The configuration page edits a copy and saves its toPatchBody.
class AdminPlatformConfigModel final
{
public:
    // The platforms and version fields, in the order they are always taken.
    static const QStringList &platforms();
    static const QStringList &versionFields();
    // The social keys, in the form's order.
    static const QStringList &socialKeys();

    explicit AdminPlatformConfigModel(nlohmann::ordered_json raw);
    AdminPlatformConfigModel(const AdminPlatformConfigModel &other);
    AdminPlatformConfigModel &operator=(const AdminPlatformConfigModel &other);
    AdminPlatformConfigModel(AdminPlatformConfigModel &&) noexcept;
    AdminPlatformConfigModel &operator=(AdminPlatformConfigModel &&) noexcept;
    ~AdminPlatformConfigModel();

    // A model whose raw map and billing, loyalty, socialLinks and survey objects are its own
    // (present as objects even when missing here); no platform dirty.
    AdminPlatformConfigModel copy() const;
    const nlohmann::ordered_json &raw() const { return *m_raw; }

    // A number of billing or loyalty, truncated toward zero; 0 when missing, null or no number.
    qint64 number(const QString &section, const QString &key) const;
    // Lands only when the section is an object of the raw map (copy makes sure of it).
    void setNumber(const QString &section, const QString &key, qint64 value);

    qint64 invoiceDay() const { return number(kBilling, QStringLiteral("invoiceDay")); }
    qint64 reminderDay() const { return number(kBilling, QStringLiteral("reminderDay")); }
    qint64 blockOrdersDay() const { return number(kBilling, QStringLiteral("blockOrdersDay")); }
    qint64 lockDay() const { return number(kBilling, QStringLiteral("lockDay")); }
    qint64 pointsPerOrder() const { return number(kLoyalty, QStringLiteral("pointsPerOrder")); }
    qint64 pointsRequiredForRedemption() const
    {
        return number(kLoyalty, QStringLiteral("pointsRequiredForRedemption"));
    }
    qint64 redemptionDealerCreditNPR() const
    {
        return number(kLoyalty, QStringLiteral("redemptionDealerCreditNPR"));
    }

    // True only for the literal true.
    bool maintenanceMode() const;
    void setMaintenanceMode(bool on);

    QString socialLink(const QString &key) const;
    // socialLinks becomes a new object equal to the old one with key set to link.
    void setSocialLink(const QString &key, const QString &link);

    QString surveyUrl() const;
    QString surveyTitle() const;
    // survey becomes exactly {url, title}, both trimmed.
    void setSurvey(const QString &url, const QString &title);

    QString appVersionField(const QString &platform, const QString &field) const;
    // The trimmed value; a value equal to the current one changes nothing, any other replaces
    // the platform's object and makes the platform dirty.
    void setAppVersionField(const QString &platform, const QString &field, const QString &value);
    const QSet<QString> &dirtyPlatforms() const { return m_dirty; }

    // The PATCH body: billing and loyalty whole, maintenanceMode, the text entries of
    // socialLinks, survey {url, title}, and appVersion of the dirty platforms alone (all three
    // fields each); never the More layout, tracking, support or another key.
    nlohmann::ordered_json toPatchBody() const;

    static inline const QString kBilling = QStringLiteral("billing");
    static inline const QString kLoyalty = QStringLiteral("loyalty");

private:
    // The section's object, or an empty one when missing or of another kind.
    const nlohmann::ordered_json &section(const QString &key) const;
    nlohmann::ordered_json *writableSection(const QString &key);

    std::unique_ptr<nlohmann::ordered_json> m_raw;
    QSet<QString> m_dirty;
};

}  // namespace vorna
