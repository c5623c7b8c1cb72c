/*
 * Switches the app between an administrator's session and that of another user. Both start and end
 * gather the tokens they need first and then hand over to switchTo, which clears the old session,
 * stores the new one, publishes it and restarts navigation. Two process-wide flags keep these long
 * operations from overlapping with themselves. The notifier holds the running session for the
 * interface, and restore refills it from storage at start-up.
 */
#include "impersonation.h"

#include "impersonation_identity.h"

#include "core/bloc/session_scope.h"
#include "core/bloc/wait_at_most.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/api_service_v2.h"
#include "core/network/json_read.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_parse.h"
#include "core/utils/secure_storage.h"
#include "core/widget/coach_tour/coach_tour.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// The two tokens of one session, moved together so that an access token is not paired with another
// session's refresh token.
struct TokenPair
{
    QString access;
    QString refresh;
};

// One end at a time for the whole process: the banner and the session-expired listener
// may both ask while the first end still signs the session out.
bool s_ending = false;
// One start at a time: a second start while the first runs would put the first user's
// tokens aside as the administrator's.
bool s_starting = false;

// Throws, naming the key, when the member is missing or is not a string, so a caller gets no
// half-read answer.
QString requiredText(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || !value->is_string())
        throw ModelFormatError(key);
    return QString::fromStdString(value->get<std::string>());
}

// The arguments are taken by value because they must outlive the suspensions below. A start passes
// both info and stash; an end passes neither, which leaves no stored session entry behind.
QCoro::Task<void> switchTo(QPointer<ImpersonationIdentity> identity, TokenPair tokens,
                           std::optional<ImpersonationInfo> info, std::optional<TokenPair> stash)
{
    hideCoachTour();
    // Empties the disk and memory caches of the session being left, and makes answers and
    // token refreshes still on their way from it stale.
    co_await secureStorage().clearTokens();
    GetSetStorage storage;
    // Must come before the session entry is written below, or it would wipe that entry as well.
    storage.clear();
    co_await secureStorage().setAccessTokenV2(tokens.access);
    co_await secureStorage().setRefreshTokenV2(tokens.refresh);
    if (stash)
        co_await secureStorage().stashTokens(stash->access, stash->refresh);
    if (info)
        storage.setItem(Impersonation::storageKey(), QString::fromStdString(info->toMap().dump()));
    // Published once the tokens and the entry are stored, so listeners that react find the new
    // session in place.
    impersonationNotifier().setValue(info);
    // The identity may have been destroyed during the waits above; the QPointer is then null and
    // the account is skipped.
    if (identity) {
        try {
            QCoro::Task<bool> load = identity->loadAccount();
            co_await load;
        } catch (...) {
            // Without the account the identity is only reset.
        }
    }
    // Nothing of the session being left reaches the next one.
    endSession(appNavigator().currentContext());
    if (auto *navigator = appNavigator().currentState<VornaNavigator>())
        navigator->go(QStringLiteral("/"));
    if (identity) {
        // A zero timer runs once control is back in the event loop, after the navigation above has
        // been started. With the identity as its context, the call is dropped if the identity is
        // destroyed first.
        QTimer::singleShot(0, identity.data(), [identity] {
            if (identity)
                identity->adoptAccount();
        });
    }
}

}  // namespace

ValueNotifier<std::optional<ImpersonationInfo>> &impersonationNotifier()
{
    // Shared by the whole process and made on first use, with no session running.
    static ValueNotifier<std::optional<ImpersonationInfo>> notifier(std::nullopt);
    return notifier;
}

bool Impersonation::active()
{
    return impersonationNotifier().value().has_value();
}

QCoro::Task<std::vector<SignInAsCandidate>> Impersonation::search(QString query)
{
    const ApiServiceV2 api;
    const QString path = QStringLiteral("/admin/users/search");
    ordered_json parameters = {{"q", query.toStdString()}};
    const ordered_json answer = co_await api.get(path, std::move(parameters));
    if (!answer.is_object())
        throw ModelFormatError("search");
    const ordered_json *items = json_read::member(answer, "items");
    std::vector<SignInAsCandidate> candidates;
    // Missing or null items mean no matches, while any other type that is not a list is an error.
    if (!items || items->is_null())
        co_return candidates;
    if (!items->is_array())
        throw ModelFormatError("items");
    for (const ordered_json &item : *items) {
        // One entry that is not an object fails the whole search instead of being skipped.
        if (!item.is_object())
            throw ModelFormatError("items");
        candidates.push_back(SignInAsCandidate::fromMap(item));
    }
    co_return candidates;
}

QCoro::Task<void> Impersonation::start(ImpersonationIdentity *identity, QString userId)
{
    if (s_starting || s_ending)
        co_return;
    // Set before the first suspension, so a second call made while the request is under way
    // returns at once. Both the normal and the throwing path clear it again.
    s_starting = true;
    try {
        co_await startAs(identity, std::move(userId));
    } catch (...) {
        s_starting = false;
        throw;
    }
    s_starting = false;
}

// Reads and checks the whole answer before switchTo runs, so an answer that fails a check throws
// while the administrator's session is still untouched.
QCoro::Task<void> Impersonation::startAs(ImpersonationIdentity *identity, QString userId)
{
    QPointer<ImpersonationIdentity> target(identity);
    const ApiServiceV2 api;
    const QString path = QStringLiteral("/admin/impersonate");
    ordered_json body = {{"userId", userId.toStdString()}};
    const ordered_json answer = co_await api.post(path, std::move(body));
    const ordered_json *user = json_read::member(answer, "user");
    if (!user || !user->is_object())
        throw ModelFormatError("user");
    QDateTime endsAt = ImpersonationInfo::parseTime(json_read::text(answer, "endsAt"));
    // With no readable end time, a session started at 10:00 is taken to end at 11:00.
    if (!endsAt.isValid())
        endsAt = Clock::current().now().addSecs(kDefaultLengthSecs);
    ImpersonationInfo info{.name = json_read::text(*user, "name"),
                           .phone = json_read::text(*user, "phone"),
                           .endsAt = endsAt};
    TokenPair tokens{requiredText(answer, "accessToken"), requiredText(answer, "refreshToken")};
    TokenPair admin;
    // The administrator's tokens have to be read now, since switchTo clears the store before it
    // writes the user's.
    admin.access = co_await secureStorage().getAccessTokenV2();
    admin.refresh = co_await secureStorage().getRefreshTokenV2();
    std::optional<ImpersonationInfo> started = std::move(info);
    std::optional<TokenPair> stash = std::move(admin);
    co_await switchTo(target, std::move(tokens), std::move(started), std::move(stash));
}

QCoro::Task<void> Impersonation::end(ImpersonationIdentity *identity)
{
    if (s_ending)
        co_return;
    s_ending = true;
    QPointer<ImpersonationIdentity> target(identity);
    try {
        // This is still the user's refresh token, as the switch back has not begun. Without one,
        // or without an identity, the server sign-out is skipped and the switch goes on.
        const QString refresh = co_await secureStorage().getRefreshTokenV2();
        if (!refresh.isEmpty() && target) {
            QCoro::Task<void> logout = target->logout(refresh);
            // A server that does not answer delays the return to the administrator by five seconds
            // at most.
            co_await waitAtMost(std::move(logout), kSignOutLimit);
        }
        // Fetched before switchTo clears the tokens, because these become the stored session
        // again.
        const std::pair<QString, QString> stash = co_await secureStorage().readStashedTokens();
        TokenPair admin{stash.first, stash.second};
        std::optional<ImpersonationInfo> none;
        std::optional<TokenPair> noStash;
        co_await switchTo(target, std::move(admin), std::move(none), std::move(noStash));
    } catch (...) {
        s_ending = false;
        throw;
    }
    s_ending = false;
}

void Impersonation::restore()
{
    std::optional<ImpersonationInfo> info;
    try {
        // A missing entry reads as the text "null", which is no JSON object, so fromMap gives none
        // without an exception. Text that cannot be parsed ends in the catch with the same result.
        const QString text = GetSetStorage().getItem(storageKey(), QStringLiteral("null"));
        const QByteArray bytes = text.toUtf8();
        info = ImpersonationInfo::fromMap(parseJson(bytes));
    } catch (...) {
        info.reset();
    }
    impersonationNotifier().setValue(std::move(info));
}

}  // namespace vorna
