/*
 * Turns each account operation into one HTTP call and, where the caller needs a result, checks and
 * converts the answer. Calls that read nothing back mostly go through post, patch and remove, and
 * the two code checks share verify; the others are coroutines of their own because they look into
 * the answer or build something first. Nothing is caught here, so an exception from the client or
 * from a check travels through the task to whoever awaits it.
 */
#include "me_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/network/json_text.h"
#include "core/network/multipart_form.h"

namespace vorna {

using nlohmann::ordered_json;

// The client is a local of the coroutine, so it lives in the coroutine's frame until the awaited
// call is done.
QCoro::Task<MeResponseModel> MeRepository::getMe() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(QStringLiteral("/me"));
    // Checked before parsing, so a list or a bare value fails here under the name "me".
    if (!answer.is_object())
        throw ModelFormatError("me");
    co_return MeResponseModel::fromMap(answer);
}

// A null body means a request without one. Path and body are taken by value because the coroutine
// may be suspended after the caller's temporaries are gone.
QCoro::Task<void> MeRepository::post(QString path, ordered_json body) const
{
    const ApiServiceV2 client = api();
    if (body.is_null())
        co_await client.post(std::move(path));
    else
        co_await client.post(std::move(path), std::move(body));
}

QCoro::Task<void> MeRepository::patch(QString path, ordered_json body) const
{
    const ApiServiceV2 client = api();
    co_await client.patch(std::move(path), std::move(body));
}

QCoro::Task<void> MeRepository::remove(QString path) const
{
    const ApiServiceV2 client = api();
    co_await client.del(std::move(path));
}

// Posts the body and returns one member of the answer as text. The key is kept as a bare pointer
// across the wait, so it must outlive the call; the callers pass string literals.
QCoro::Task<QString> MeRepository::verify(QString path, ordered_json body, const char *key) const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.post(std::move(path), std::move(body));
    const ordered_json *value = json_read::member(answer, key);
    // A missing member gives the four-letter text "null", not an empty string, for the phone as
    // well as for the email.
    co_return value ? jsonText(*value) : QStringLiteral("null");
}

QCoro::Task<void> MeRepository::deleteAccount() const
{
    // Not a coroutine itself: it passes on the helper's task, and the caller awaits that one.
    return remove(QStringLiteral("/me"));
}

QCoro::Task<void> MeRepository::updateProfile(QString name) const
{
    // The doubled braces matter: a list holding a name and value pair becomes an object, while a
    // single pair of braces would make an array of two strings.
    return patch(QStringLiteral("/me/profile"), {{"name", name.toStdString()}});
}

QCoro::Task<void> MeRepository::updateUsername(QString username) const
{
    return patch(QStringLiteral("/me/username"), {{"username", username.toStdString()}});
}

QCoro::Task<bool> MeRepository::checkUsernameAvailable(QString username) const
{
    const ApiServiceV2 client = api();
    ordered_json query = {{"username", username.toStdString()}};
    const ordered_json answer =
        co_await client.get(QStringLiteral("/me/username-available"), std::move(query));
    // An answer without the member counts as not available, so a strange answer does not offer a
    // name.
    co_return json_read::trueOnly(answer, "available");
}

QCoro::Task<NotificationPrefsModel>
MeRepository::updateNotificationPrefs(ordered_json changes) const
{
    const ApiServiceV2 client = api();
    const ordered_json answer =
        co_await client.patch(QStringLiteral("/me/notification-prefs"), std::move(changes));
    const ordered_json *prefs = json_read::member(answer, "notificationPrefs");
    // A missing member and one of the wrong type fail alike. The server has answered by then, so
    // this error concerns the shape of the answer, not a refused change.
    if (!prefs || !prefs->is_object())
        throw ModelFormatError("notificationPrefs");
    co_return NotificationPrefsModel::fromMap(*prefs);
}

QCoro::Task<std::optional<QString>> MeRepository::uploadAvatar(QString filePath) const
{
    const ApiServiceV2 client = api();
    // Built inside the coroutine, so anything thrown here also reaches the caller through the
    // task.
    MultipartForm form =
        MultipartForm::pictureFile(QStringLiteral("file"), QStringLiteral("avatar.jpg"), filePath);
    const QString path = QStringLiteral("/me/avatar");
    const nlohmann::ordered_json answer = co_await client.postMultipart(path, std::move(form));
    const nlohmann::ordered_json *url = json_read::member(answer, "avatarUrl");
    // The pointer is tested before it is read. An answer without a URL is a normal result here,
    // not a failure.
    if (!url || url->is_null())
        co_return std::nullopt;
    co_return jsonText(*url);
}

QCoro::Task<void> MeRepository::removeAvatar() const
{
    return remove(QStringLiteral("/me/avatar"));
}

QCoro::Task<void> MeRepository::selectSampleAvatar(int sampleId) const
{
    return post(QStringLiteral("/me/avatar/sample"), {{"sampleId", sampleId}});
}

QCoro::Task<void> MeRepository::requestEmailChangeOtp(QString email) const
{
    return post(QStringLiteral("/me/email-change/otp"), {{"email", email.toStdString()}});
}

QCoro::Task<QString> MeRepository::verifyEmailChange(QString code, QString email) const
{
    // The last argument names the member to read from the answer, not one that is sent.
    return verify(QStringLiteral("/me/email-change/verify"),
                  {{"email", email.toStdString()}, {"code", code.toStdString()}}, "email");
}

QCoro::Task<void> MeRepository::requestPhoneChangeOtp(QString phoneNumber) const
{
    return post(QStringLiteral("/me/phone-change/otp"),
                {{"phoneNumber", phoneNumber.toStdString()}});
}

QCoro::Task<QString> MeRepository::verifyPhoneChange(QString code, QString phoneNumber) const
{
    // The names differ between the two directions: the request carries "phoneNumber", the answer
    // is read from "phone".
    return verify(QStringLiteral("/me/phone-change/verify"),
                  {{"phoneNumber", phoneNumber.toStdString()}, {"code", code.toStdString()}},
                  "phone");
}

QCoro::Task<void> MeRepository::linkApple(QString identityToken) const
{
    return post(QStringLiteral("/me/link/apple"), {{"identityToken", identityToken.toStdString()}});
}

QCoro::Task<void> MeRepository::unlinkApple() const
{
    return remove(QStringLiteral("/me/link/apple"));
}

QCoro::Task<void> MeRepository::unlinkGoogle() const
{
    return remove(QStringLiteral("/me/link/google"));
}

QCoro::Task<void> MeRepository::registerPushToken(QString externalId) const
{
    return post(QStringLiteral("/me/push-token"),
                {{"externalId", externalId.toStdString()}, {"sound", "vorna_alert"}});
}

QCoro::Task<void> MeRepository::sendTestPush() const
{
    // The nullptr becomes a JSON null, which post() turns into a call without a body; an empty
    // object would be sent as one.
    return post(QStringLiteral("/me/send-test-push"), nullptr);
}

QCoro::Task<void> MeRepository::markMerchantViewed() const
{
    return post(QStringLiteral("/me/viewed-merchant"), nullptr);
}

// Awaits the client itself instead of returning post(), since the path depends on the id and has
// to be built within a coroutine. The id is passed as a segment of its own, so it is never pasted
// into a ready-made path.
QCoro::Task<void> MeRepository::deactivateMembership(QString membershipId) const
{
    const ApiServiceV2 client = api();
    // Inside the task: a refused id fails the call, not its caller's statement.
    const QString path = apiPath({QStringLiteral("me"), QStringLiteral("memberships"), membershipId,
                                  QStringLiteral("deactivate")});
    co_await client.post(path);
}

}  // namespace vorna
