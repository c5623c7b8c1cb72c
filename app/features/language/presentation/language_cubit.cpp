/*
 * Holds the chosen language and tells the server about it. changeLanguage emits the new state
 * first and then launches the report, which needs a connection and a stored access token before it
 * sends anything; if either is absent it ends silently.
 */
#include "language_cubit.h"

#include "core/utils/connectivity_check.h"
#include "core/utils/secure_storage.h"

#include <nlohmann/json.hpp>

namespace vorna {

LanguageCubit::LanguageCubit(LanguageRepository repository, ConnectivityCheck *connectivity,
                             SecureStorage *secureStore, JsonFileStore *store)
    : PersistedCubit<LanguageState>(LanguageState{}, storageKey(), store)
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
    , m_secureStore(secureStore ? secureStore : &secureStorage())
{}

LanguageCubit::~LanguageCubit() = default;

void LanguageCubit::changeLanguage(const QLocale &locale)
{
    const LanguageState next = LanguageState::of(locale);
    emit(next);
    // The server is told "ne" or "en" and nothing else: a language code other than "ne" goes out
    // as "en".
    launch(syncPreferredLocaleToServer(
        next.languageCode == QLatin1String("ne") ? QStringLiteral("ne") : QStringLiteral("en")));
}

QCoro::Task<bool> LanguageCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> LanguageCubit::syncPreferredLocaleToServer(QString code)
{
    const Owner owner = this->owner();
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // Only the legacy API's session counts: the report goes through that API.
    const QString token = co_await owner.call(m_secureStore->getAccessToken());
    // The token only shows that a session is stored; it is not passed on to the report.
    if (token.isEmpty())
        co_return;
    // Best-effort: a refused or failed report changes nothing and is not retried.
    co_await owner.attempt(m_repository.updatePreferredLocale(code));
}

}  // namespace vorna
