#pragma once

#include "features/language/data/repository/language_repository.h"
#include "features/language/presentation/language_state.h"

#include "core/bloc/persisted_cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

class ConnectivityCheck;
class SecureStorage;

// The interface language of the whole app, kept across runs and across sign-out. Each
// choice is also reported to the server, best-effort.
class LanguageCubit final : public PersistedCubit<LanguageState>
{
public:
    // A preference of the device: every user of the computer shares it.
    static constexpr bool keptAcrossUsers = true;
    static QString storageKey() { return QStringLiteral("LanguageCubit"); }

    // connectivity null: the app's installed connectivity check; secureStore null: the
    // app's secure store.
    explicit LanguageCubit(LanguageRepository repository = {},
                           ConnectivityCheck *connectivity = nullptr,
                           SecureStorage *secureStore = nullptr,
                           JsonFileStore *store = PersistedStateStore::current());
    ~LanguageCubit() override;

    // Publishes the language at once, then reports it to the server when the device is
    // online and a legacy session is stored; the report is not awaited and its
    // failures are dropped.
    void changeLanguage(const QLocale &locale);

private:
    QCoro::Task<void> syncPreferredLocaleToServer(QString code);
    QCoro::Task<bool> isOnline() const;

    LanguageRepository m_repository;
    ConnectivityCheck *m_connectivity;
    SecureStorage *m_secureStore;
};

}  // namespace vorna
