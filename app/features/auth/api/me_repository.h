#pragma once

#include "features/auth/api/me_response_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The signed-in user's own account on the current API: every path under "/me". A plain
// value; every failure of the client (ApiException) or of parsing reaches the caller.
class MeRepository final : public ApiRepository<MeRepository>
{
public:
    MeRepository() = default;

    // GET "/me"; the answer must be an object.
    QCoro::Task<MeResponseModel> getMe() const;
    // DELETE "/me".
    QCoro::Task<void> deleteAccount() const;
    // PATCH "/me/profile" {"name"}.
    QCoro::Task<void> updateProfile(QString name) const;
    // PATCH "/me/username" {"username"}.
    QCoro::Task<void> updateUsername(QString username) const;
    // GET "/me/username-available"?username=; true only for the literal true.
    QCoro::Task<bool> checkUsernameAvailable(QString username) const;
    // PATCH "/me/notification-prefs" with changes as given; the answer's notificationPrefs
    // must be an object.
    QCoro::Task<NotificationPrefsModel>
    updateNotificationPrefs(nlohmann::ordered_json changes) const;
    // POST "/me/avatar": the picture at filePath as the multipart file part "file", named
    // "avatar.jpg"; the answer's avatarUrl as text, none when missing or null.
    QCoro::Task<std::optional<QString>> uploadAvatar(QString filePath) const;
    // DELETE "/me/avatar".
    QCoro::Task<void> removeAvatar() const;
    // POST "/me/avatar/sample" {"sampleId": integer}.
    QCoro::Task<void> selectSampleAvatar(int sampleId) const;
    // POST "/me/email-change/otp" {"email"}.
    QCoro::Task<void> requestEmailChangeOtp(QString email) const;
    // POST "/me/email-change/verify" {"email", "code"}: the answer's email as text
    // ("null" when missing).
    QCoro::Task<QString> verifyEmailChange(QString code, QString email) const;
    // POST "/me/phone-change/otp" {"phoneNumber"}.
    QCoro::Task<void> requestPhoneChangeOtp(QString phoneNumber) const;
    // POST "/me/phone-change/verify" {"phoneNumber", "code"}: the answer's phone as text.
    QCoro::Task<QString> verifyPhoneChange(QString code, QString phoneNumber) const;
    // POST "/me/link/apple" {"identityToken"}.
    QCoro::Task<void> linkApple(QString identityToken) const;
    // DELETE "/me/link/apple", DELETE "/me/link/google".
    QCoro::Task<void> unlinkApple() const;
    QCoro::Task<void> unlinkGoogle() const;
    // POST "/me/push-token" {"externalId", "sound": "vorna_alert"}.
    QCoro::Task<void> registerPushToken(QString externalId) const;
    // POST "/me/send-test-push", "/me/viewed-merchant" without a body.
    QCoro::Task<void> sendTestPush() const;
    QCoro::Task<void> markMerchantViewed() const;
    // POST "/me/memberships/:membershipId/deactivate", the id as one encoded segment.
    QCoro::Task<void> deactivateMembership(QString membershipId) const;

private:
    QCoro::Task<void> post(QString path, nlohmann::ordered_json body) const;
    QCoro::Task<void> patch(QString path, nlohmann::ordered_json body) const;
    QCoro::Task<void> remove(QString path) const;
    QCoro::Task<QString> verify(QString path, nlohmann::ordered_json body, const char *key) const;
};

}  // namespace vorna
