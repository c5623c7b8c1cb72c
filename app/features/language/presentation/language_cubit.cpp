#include "language_cubit.h"

#include "features/language/data/repository/language_repository.h"

#include "core/utils/connectivity_check.h"
#include "core/utils/secure_storage.h"

#include <nlohmann/json.hpp>

namespace vorna {

LanguageCubit::LanguageCubit(std::shared_ptr<LanguageRepository> repository,
                             ConnectivityCheck *connectivity, SecureStorage *secureStore,
                             JsonFileStore *store)
    : PersistedCubit<LanguageState>(LanguageState{}, QStringLiteral("LanguageCubit"), store)
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
    , m_secureStore(secureStore ? secureStore : &secureStorage())
{}

LanguageCubit::~LanguageCubit() = default;

void LanguageCubit::changeLanguage(const QLocale &locale)
{
    const LanguageState next = LanguageState::of(locale);
    emit(next);
    // Runs on by itself; it catches everything.
    syncPreferredLocaleToServer(next.languageCode == QLatin1String("ne") ? QStringLiteral("ne")
                                                                         : QStringLiteral("en"));
}

QCoro::Task<bool> LanguageCubit::isOnline()
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> LanguageCubit::syncPreferredLocaleToServer(QString code)
{
    const LifetimeGuard guard = lifetime();
    // Copies: the report may outlive the holder's request for it.
    const std::shared_ptr<LanguageRepository> repository = m_repository;
    SecureStorage *secureStore = m_secureStore;
    try {
        const bool online = co_await isOnline();
        if (!online || !guard || !repository)
            co_return;
        // Only the legacy API's session counts: the report goes through that API.
        const QString token = co_await secureStore->getAccessToken();
        if (token.isEmpty() || !guard)
            co_return;
        co_await repository->updatePreferredLocale(code);
    } catch (...) {
        // Best-effort: the local choice stays and nothing is retried.
    }
}

}  // namespace vorna
