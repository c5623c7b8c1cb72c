/*
 * Holds the identity of the signed-in user and keeps it readable while other states pass through.
 * An identity arrives from the store, from emitFromLogin or from the legacy refresh, and emit
 * stores it before publishing it. When another state takes its place, emit keeps the old identity
 * in m_remembered, and the getters find it through effectiveState. The setters copy the identity,
 * change the copy and emit it, whereas reset goes around emit to wipe everything.
 */
#include "profile_cubit.h"

#include "features/auth/api/me_response_model.h"

#include "core/utils/connectivity_check.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/json_file_store.h"
#include "core/utils/secure_storage.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace vorna {

// restore runs while the base class is being built, before m_store is set; that is why it is
// static and is handed the store.
ProfileCubit::ProfileCubit(ProfileRepository repository, ConnectivityCheck *connectivity,
                           SecureStorage *secureStore, JsonFileStore *store)
    : Cubit<ProfileState>(restore(store))
    , m_repository(std::move(repository))
    , m_connectivity(connectivity)
    , m_secureStore(secureStore ? secureStore : &secureStorage())
    , m_store(store)
{}

ProfileState ProfileCubit::restore(JsonFileStore *store)
{
    const nlohmann::ordered_json *stored = store ? store->value(storageKey()) : nullptr;
    if (!stored)
        return {};
    try {
        // Reading can fail in two ways, with no state or with an exception, and both lead to the
        // empty state below.
        if (std::optional<ProfileState> state = ProfileState::fromJson(*stored))
            return std::move(*state);
    } catch (const std::exception &) {
        // Unreadable: nothing restored, and the stored value stays until the next identity.
    }
    return {};
}

void ProfileCubit::emit(ProfileState next)
{
    // Once closed, nothing is remembered, stored or published.
    if (isClosed())
        return;
    // Only an identity is remembered. With identity, loading, error in a row, the loading state
    // does not overwrite it, so it is still there after the error.
    if (state().isIdentity())
        m_remembered = state();
    // Stored before the listeners hear of it: a listener may destroy the holder.
    if (next.isIdentity())
        persist(next);
    // next is given away only here, after persist has read it.
    Cubit<ProfileState>::emit(std::move(next));
}

void ProfileCubit::persist(const ProfileState &state)
{
    if (m_store)
        m_store->write(storageKey(), state.toJson());
}

const ProfileState &ProfileCubit::effectiveState() const
{
    // Without any identity the current state itself comes back, and the getters fall through to
    // their defaults. The result is a reference into the cubit, so take a copy before emitting.
    if (state().isIdentity() || !m_remembered)
        return state();
    return *m_remembered;
}

const ProfileResponseModel *ProfileCubit::effectiveRecord() const
{
    const auto *success = effectiveState().as<ProfileSuccess>();
    return success ? &success->record : nullptr;
}

QString ProfileCubit::userId() const
{
    if (const auto *minimal = effectiveMinimal())
        return minimal->id;
    const auto *record = effectiveRecord();
    return record ? record->id : QString();
}

QString ProfileCubit::name() const
{
    if (const auto *minimal = effectiveMinimal())
        return minimal->name;
    // A legacy record answers with its company name, the same field updateName writes.
    const auto *record = effectiveRecord();
    return record ? record->companyName : QString();
}

QString ProfileCubit::phoneNumber() const
{
    if (const auto *minimal = effectiveMinimal())
        return minimal->phoneNumber;
    const auto *record = effectiveRecord();
    return record ? record->phoneNumber : QString();
}

QString ProfileCubit::status() const
{
    if (const auto *minimal = effectiveMinimal())
        return minimal->status;
    const auto *record = effectiveRecord();
    return record ? record->status : QString();
}

QString ProfileCubit::isLinkedTo() const
{
    if (const auto *minimal = effectiveMinimal())
        return minimal->isLinkedTo;
    const auto *record = effectiveRecord();
    return record ? record->isLinkedTo : QString();
}

bool ProfileCubit::admin() const
{
    if (const auto *minimal = effectiveMinimal())
        return minimal->admin;
    const auto *record = effectiveRecord();
    return record && record->admin;
}

QString ProfileCubit::userTypeAsString() const
{
    if (const auto *minimal = effectiveMinimal())
        return minimal->userType;
    const auto *record = effectiveRecord();
    return record ? record->userType : userTypeName(UserType::customer);
}

UserType ProfileCubit::userType() const
{
    // Text that names no known role counts as customer.
    return userTypeFromString(userTypeAsString()).value_or(UserType::customer);
}

UserType ProfileCubit::displayUserType() const
{
    // Reads status, not userType: emitFromLogin can set the two apart for an administrator.
    return userTypeFromString(status()).value_or(UserType::customer);
}

bool ProfileCubit::can(const QString &capability) const
{
    const auto *minimal = effectiveMinimal();
    if (!minimal)
        return false;
    // Only the linked dealer's grants count, not those of another membership. An unknown dealer or
    // an unlisted capability means no.
    const auto dealer = minimal->dealerCapabilities.constFind(minimal->isLinkedTo);
    return dealer != minimal->dealerCapabilities.cend() && dealer->value(capability, false);
}

void ProfileCubit::emitFromLogin(const QString &name, const QString &phone,
                                 const MeResponseModel &me)
{
    const bool admin = me.isPlatformAdmin();
    const UserType active = resolveUserType(admin, me.memberships);
    // Resolved a second time with the administrator flag off, so that status and the linked dealer
    // follow the memberships alone, while userType takes the flag into account.
    const UserType membershipRole = resolveUserType(false, me.memberships);
    // Written before the emission, so a listener that reads the stored role already finds the new
    // one.
    GetSetStorage().setUserType(userTypeName(active));
    QHash<QString, Capabilities> capabilities;
    for (const MembershipModel &membership : me.memberships) {
        // A membership without a dealer has no key to be found by. If two share a dealer, the
        // later one's capabilities replace the earlier one's.
        if (!membership.dealerId.isEmpty())
            capabilities.insert(membership.dealerId, membership.capabilities);
    }
    emit(ProfileState{ProfileMinimal{
        .id = me.id,
        .name = name,
        .status = userTypeName(membershipRole),
        .phoneNumber = phone,
        .isLinkedTo = dealerIdForUserType(me.memberships, membershipRole),
        .admin = admin,
        .userType = userTypeName(active),
        .dealerCapabilities = std::move(capabilities),
    }});
}

void ProfileCubit::setActiveUserType(UserType type, const std::optional<QString> &dealerId)
{
    const QString role = userTypeName(type);
    GetSetStorage().setUserType(role);
    // Works on the effective identity, so a switch made while a loading or error state is current
    // brings the remembered identity back as the state.
    if (const auto *minimal = effectiveMinimal()) {
        ProfileMinimal next = *minimal;
        next.status = role;
        next.userType = role;
        // No value keeps the dealer, whereas a value holding empty text clears it.
        next.isLinkedTo = dealerId.value_or(next.isLinkedTo);
        emit(ProfileState{std::move(next)});
    } else if (const auto *record = effectiveRecord()) {
        ProfileResponseModel next = *record;
        next.status = role;
        next.userType = role;
        next.isLinkedTo = dealerId.value_or(next.isLinkedTo);
        emit(ProfileState{ProfileSuccess{std::move(next)}});
    }
}

void ProfileCubit::updateIsLinkedTo()
{
    if (const auto *minimal = state().as<ProfileMinimal>()) {
        ProfileMinimal next = *minimal;
        next.isLinkedTo.clear();
        // The memberships are not consulted again; the administrator flag alone picks the role.
        next.userType = userTypeName(next.admin ? UserType::admin : UserType::customer);
        emit(ProfileState{std::move(next)});
    } else if (const auto *success = state().as<ProfileSuccess>()) {
        ProfileResponseModel next = success->record;
        next.isLinkedTo.clear();
        next.userType = userTypeName(next.admin ? UserType::admin : UserType::customer);
        emit(ProfileState{ProfileSuccess{std::move(next)}});
    }
}

void ProfileCubit::updateName(const QString &name)
{
    if (const auto *minimal = state().as<ProfileMinimal>()) {
        ProfileMinimal next = *minimal;
        next.name = name;
        emit(ProfileState{std::move(next)});
    } else if (const auto *success = state().as<ProfileSuccess>()) {
        ProfileResponseModel next = success->record;
        next.companyName = name;
        emit(ProfileState{ProfileSuccess{std::move(next)}});
    }
}

void ProfileCubit::getProfileInfo()
{
    launch(loadLegacyProfile());
}

QCoro::Task<bool> ProfileCubit::isOnline() const
{
    if (m_connectivity)
        co_return co_await m_connectivity->isReachable();
    co_return co_await checkConnectivity();
}

QCoro::Task<void> ProfileCubit::loadLegacyProfile()
{
    const Owner owner = this->owner();
    // A current-API identity ends the refresh even when it is only remembered, before the token or
    // the network is touched.
    if (effectiveMinimal())
        co_return;
    const QString token = co_await owner.call(m_secureStore->getAccessToken());
    if (token.isEmpty())
        co_return;
    const bool online = co_await owner.call(isOnline());
    if (!online)
        co_return;
    // Emitted only once a request is about to be made, so the early returns above leave the state
    // untouched.
    emit(ProfileState{ProfileLoading{}});
    // A copy in the coroutine's own frame, which lasts as long as the request does.
    const ProfileRepository repository = m_repository;
    std::optional<ProfileResponseModel> record;
    try {
        record.emplace(co_await owner.call(repository.getProfileInfo()));
    } catch (const OwnerGone &) {
        // Must not be taken for a failed request: the code below would go on to use the cubit.
        throw;
    } catch (...) {
        // The error itself is not kept; the getters answer from the remembered identity.
    }
    if (!record)
        co_return emit(ProfileState{ProfileError{}});
    // Stored ahead of both emissions below, as in emitFromLogin.
    GetSetStorage().setUserType(record->userType);
    if (record->isDeleted)
        co_return emit(ProfileState{ProfileBusinessDeleted{businessDeletedMessage()}});
    emit(ProfileState{ProfileSuccess{std::move(*record)}});
}

void ProfileCubit::reset()
{
    if (isClosed())
        return;
    if (m_store)
        m_store->remove(storageKey());
    // Cleared together with the stored copy before listeners are told, so the getters no longer
    // answer with the old identity.
    m_remembered.reset();
    // Calls the base class directly: this class's emit would put the identity being left back into
    // m_remembered.
    Cubit<ProfileState>::emit(ProfileState{});
}

}  // namespace vorna
