#pragma once

#include "features/auth/data/models/notification_prefs_model.h"
#include "features/auth/data/models/onboarding_model.h"
#include "membership_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorna {

// The account document of GET "/me": the user's own fields, memberships, onboarding flags
// and notification preferences. Never stored on the device.
struct MeResponseModel final
{
    QString id;
    QString phone;
    QString name;
    QString email;
    QString username;
    std::optional<QString> avatarUrl;
    std::optional<qint64> avatarSampleId;
    bool googleLinked = false;
    bool appleLinked = false;
    QStringList platformRoles;
    std::vector<MembershipModel> memberships;
    NotificationPrefsModel notificationPrefs;
    OnboardingModel onboarding;

    // Lenient except for a user.avatarUrl that is neither text nor null, which throws
    // ModelFormatError.
    static MeResponseModel fromMap(const nlohmann::ordered_json &map);

    // platformRoles holds "platform_admin" exactly.
    bool isPlatformAdmin() const;

    // An absent value keeps the field; for the avatar an explicit none clears it:
    // copyWith({.avatarUrl = std::optional<QString>()}).
    struct Changes
    {
        std::optional<QString> phone = {};
        std::optional<QString> name = {};
        std::optional<QString> email = {};
        std::optional<QString> username = {};
        std::optional<bool> googleLinked = {};
        std::optional<bool> appleLinked = {};
        std::optional<std::optional<QString>> avatarUrl = {};
        std::optional<std::optional<qint64>> avatarSampleId = {};
    };
    MeResponseModel copyWith(const Changes &changes) const;

    bool operator==(const MeResponseModel &) const = default;
};

}  // namespace vorna
