#include "complete_login.h"

#include "failing_with_code.h"
#include "session_start_steps.h"

#include "features/auth/api/me_repository.h"
#include "features/auth/api/me_response_model.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/utils/secure_storage.h"
#include "core/widget/feedback/show_snack.h"
#include "l10n/l10n.h"

#include <QWidget>

namespace vorna {

namespace {

// Deletes each token that is still the one this sign-in wrote: a later sign-in's are kept.
QCoro::Task<void> forgetSignInTokens(QString accessToken, QString refreshToken)
{
    SecureStorage &store = secureStorage();
    const QString storedAccess = co_await store.getAccessTokenV2();
    if (storedAccess == accessToken)
        co_await store.setAccessTokenV2(QString());
    const QString storedRefresh = co_await store.getRefreshTokenV2();
    if (storedRefresh == refreshToken)
        co_await store.setRefreshTokenV2(QString());
}

// The tokens of a sign-in that the identity holder has not taken yet: a stop before that,
// by a failure or by the page going, deletes them, so that no half session stays behind.
class UnkeptSession final
{
public:
    explicit UnkeptSession(const LoginModel &result)
        : m_accessToken(result.accessToken)
        , m_refreshToken(result.refreshToken)
    {}
    UnkeptSession(const UnkeptSession &) = delete;
    UnkeptSession &operator=(const UnkeptSession &) = delete;
    ~UnkeptSession()
    {
        if (!m_settled)
            launch(forgetSignInTokens(m_accessToken, m_refreshToken));
    }

    void keep() { m_settled = true; }
    // Deletes the tokens now, for a caller that waits for it.
    QCoro::Task<void> forget()
    {
        m_settled = true;
        return forgetSignInTokens(m_accessToken, m_refreshToken);
    }

private:
    QString m_accessToken;
    QString m_refreshToken;
    bool m_settled = false;
};

QCoro::Task<void> registerPushQuietly(QString userId)
{
    try {
        const MeRepository repository;
        co_await repository.registerPushToken(std::move(userId));
    } catch (...) {
        // Pushes are a convenience: the sign-in goes on without them.
    }
}

QCoro::Task<bool> runGate(const SessionStartSteps::Gate &gate, QWidget *page,
                          const MeResponseModel &me)
{
    if (!gate)
        co_return false;
    QCoro::Task<bool> check = gate(page, me);
    co_return co_await check;
}

}  // namespace

QCoro::Task<void> completeLogin(QWidget *page, LoginModel result)
{
    const Owner owner(page);
    UnkeptSession session(result);
    SecureStorage &store = secureStorage();
    co_await store.setAccessTokenV2(result.accessToken);
    co_await store.setRefreshTokenV2(result.refreshToken);

    co_await registerPushQuietly(result.userId);
    if (!owner.alive())
        co_return;

    const MeRepository repository = MeRepository().ownedBy(owner);
    QCoro::Task<MeResponseModel> fetch = failingWithCode(repository.getMe());
    Outcome<MeResponseModel> me = co_await owner.attempt(std::move(fetch));
    if (!me) {
        const QString code = me.error().code();
        QCoro::Task<void> forget = session.forget();
        co_await owner.call(std::move(forget));
        showSnack(page, messageCode(code, page), SnackType::error);
        co_return;
    }
    const SessionStartSteps *steps = ProviderScope::find<SessionStartSteps>(page);
    if (steps && steps->emitFromLogin)
        steps->emitFromLogin(result.name, result.phone, *me);
    session.keep();
    showSnack(page, l10n::login(page) + QLatin1Char(' ') + l10n::success(page), SnackType::success);

    if (steps) {
        const bool legalStopped = co_await owner.call(runGate(steps->legalGate, page, *me));
        if (legalStopped)
            co_return;
        const bool nameStopped = co_await owner.call(runGate(steps->nameGate, page, *me));
        if (nameStopped)
            co_return;
    }
    if (VornaNavigator *navigator = VornaNavigator::of(page))
        navigator->go(kNavBottomRoute);
}

}  // namespace vorna
