/*
 * Builds the account value from the decoded answer and derives changed copies of it. fromMap reads
 * two levels: the user's own fields and notification preferences come from the nested "user"
 * object, memberships and onboarding from the top level, and each nested model parses its own
 * part. copyWith works on a copy, so the value it is called on stays as it was.
 */
#include "me_response_model.h"

#include "core/network/json_read.h"

namespace vorna {

MeResponseModel MeResponseModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json &user = json_read::object(map, "user");
    // Tested for being an object before use, so {"notificationPrefs": 5} gives the defaults just
    // as a missing key does.
    const nlohmann::ordered_json *prefs = json_read::member(user, "notificationPrefs");
    return {
        .id = json_read::text(user, "id"),
        .phone = json_read::text(user, "phone"),
        .name = json_read::text(user, "name"),
        .email = json_read::text(user, "email"),
        .username = json_read::text(user, "username"),
        .avatarUrl = json_read::optionalStrictText(user, "avatarUrl"),
        .avatarSampleId = json_read::truncatedInteger(user, "avatarSampleId"),
        .googleLinked = json_read::trueOnly(user, "googleLinked"),
        .appleLinked = json_read::trueOnly(user, "appleLinked"),
        .platformRoles = json_read::texts(user, "platformRoles"),
        .memberships = json_read::objects(map, "memberships", &MembershipModel::fromMap),
        .notificationPrefs = prefs && prefs->is_object() ? NotificationPrefsModel::fromMap(*prefs)
                                                         : NotificationPrefsModel::defaults(),
        .onboarding = OnboardingModel::fromMap(json_read::object(map, "onboarding")),
    };
}

bool MeResponseModel::isPlatformAdmin() const
{
    return platformRoles.contains(QStringLiteral("platform_admin"));
}

MeResponseModel MeResponseModel::copyWith(const Changes &changes) const
{
    MeResponseModel copy = *this;
    copy.phone = changes.phone.value_or(phone);
    copy.name = changes.name.value_or(name);
    copy.email = changes.email.value_or(email);
    copy.username = changes.username.value_or(username);
    copy.googleLinked = changes.googleLinked.value_or(googleLinked);
    copy.appleLinked = changes.appleLinked.value_or(appleLinked);
    // Dereferencing strips only the outer optional, so an inner none is assigned and clears the
    // avatar. The two avatar fields are independent: setting one leaves the other as it was.
    if (changes.avatarUrl)
        copy.avatarUrl = *changes.avatarUrl;
    if (changes.avatarSampleId)
        copy.avatarSampleId = *changes.avatarSampleId;
    return copy;
}

}  // namespace vorna
