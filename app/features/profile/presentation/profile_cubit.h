#pragma once

#include "profile_state.h"

#include "features/auth/api/profile_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/persisted_state_store.h"
#include "core/user_type/active_role.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

class ConnectivityCheck;
class JsonFileStore;
class SecureStorage;
struct MeResponseModel;

// Who the user is, for the whole app and across restarts: id, name, phone, the active
// role, the role the memberships give, the dealer of that role, the administrator flag
// and what each dealer grants. Filled at sign-in, emptied at sign-out.
//
// Besides its state it remembers the last identity that another state replaced; the
// getters answer from the effective state (the current one when it is an identity, else
// the remembered identity), so a loading or failed legacy refresh never hides the user.
//
// Identities are kept in the persisted-state store under "ProfileCubit". Sign-out (reset)
// removes the stored identity, so a restart after signing out shows nobody's.
class ProfileCubit final : public Cubit<ProfileState>, public ActiveRole
{
public:
    // connectivity null: the app's installed check; secureStore null: the app's secure
    // store; store null: in memory only.
    explicit ProfileCubit(ProfileRepository repository = {},
                          ConnectivityCheck *connectivity = nullptr,
                          SecureStorage *secureStore = nullptr,
                          JsonFileStore *store = PersistedStateStore::current());

    // Who is signed in: made once for the process and reset when a session ends.
    static constexpr bool keptAcrossUsers = true;
    static QString storageKey() { return QStringLiteral("ProfileCubit"); }
    static QString businessDeletedMessage()
    {
        return QStringLiteral("Your business account has been deactivated by admin.");
    }

    // Answered from the effective state; never fail: "", "customer" and false without one.
    QString userId() const override;
    QString name() const override;
    QString phoneNumber() const override;
    QString status() const;
    QString isLinkedTo() const override;
    bool admin() const;
    QString userTypeAsString() const;
    UserType userType() const override;
    UserType displayUserType() const override;
    // What the dealer of the current role grants; false for a legacy identity.
    bool can(const QString &capability) const;

    // The identity of a sign-in: the active role (administrator flag counted), the role
    // the memberships give, that role's dealer and each dealer's capabilities; the active
    // role's name is written to the key-value store under userType.
    void emitFromLogin(const QString &name, const QString &phone, const MeResponseModel &me);
    // The role switch; dealerId none keeps the dealer.
    void setActiveUserType(UserType type, const std::optional<QString> &dealerId = {}) override;
    // After leaving the dealer: no dealer, the role administrator or customer.
    void updateIsLinkedTo() override;
    void updateName(const QString &name);
    // The legacy refresh: only for a legacy session, online, and not over a current-API
    // identity. Overlapping calls each emit; the last emission wins.
    void getProfileInfo();
    // Sign-out: forgets the identity, in memory and in the store.
    void reset();

    // Every emission: remembers the identity it replaces, publishes while open and keeps an
    // identity in the store.
    void emit(ProfileState next);

private:
    const ProfileState &effectiveState() const;
    const ProfileMinimal *effectiveMinimal() const { return effectiveState().as<ProfileMinimal>(); }
    const ProfileResponseModel *effectiveRecord() const;
    QCoro::Task<void> loadLegacyProfile();
    QCoro::Task<bool> isOnline() const;
    static ProfileState restore(JsonFileStore *store);
    void persist(const ProfileState &state);

    ProfileRepository m_repository;
    ConnectivityCheck *m_connectivity;
    SecureStorage *m_secureStore;
    JsonFileStore *m_store;
    std::optional<ProfileState> m_remembered;
};

}  // namespace vorna
