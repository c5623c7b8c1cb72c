/*
 * Keeps the state of the getting-started checklist by merging the server's onboarding flags with
 * two flags stored on the device. load() launches reload(), which emits the merged state; the
 * other public methods store or send one change and emit a changed copy, so the card reacts
 * without a new read.
 */
#include "home_checklist_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

HomeChecklistCubit::HomeChecklistCubit(MeRepository repository, GetSetStorage storage)
    : Cubit(HomeChecklistInitial{})
    , m_repository(std::move(repository))
    , m_storage(storage)
{}

void HomeChecklistCubit::load()
{
    launch(reload());
}

QCoro::Task<void> HomeChecklistCubit::reload()
{
    const Owner owner = this->owner();
    // Loading is emitted only before the first success, so a later reload does not take the ticks
    // off the screen.
    if (!loaded())
        emit(HomeChecklistLoading{});
    // Fresh: rows come back ticked after the pages they open.
    const MeRepository repository = m_repository.fresh().ownedBy(owner);
    QCoro::Task<MeResponseModel> reading = asApiFailure(repository.getMe());
    const Outcome<MeResponseModel> me = co_await owner.attempt(std::move(reading));
    if (!me) {
        if (!loaded())
            emit(HomeChecklistError{});
        co_return;
    }
    const OnboardingModel &flags = me->onboarding;
    // The device flags are read after the wait, so a dismissal made during the request is not
    // undone by this state.
    emit(HomeChecklistLoaded{.dismissed = m_storage.getHomeChecklistDismissed(),
                             .hasName = flags.hasName,
                             .hasAddress = flags.hasAddress,
                             .hasCompletedProfile = flags.hasCompletedProfile,
                             .hasReminder = m_storage.getReminderConfirmedByUser(),
                             .hasViewedMerchant = flags.hasViewedMerchant,
                             .hasOrderedBefore = flags.hasOrderedBefore});
}

void HomeChecklistCubit::markMerchantViewed()
{
    const HomeChecklistLoaded *current = loaded();
    // Before the first load, or once ticked, nothing is emitted or sent.
    if (!current || current->hasViewedMerchant)
        return;
    emit(current->copyWith(std::nullopt, std::nullopt, true));
    launch(sendMerchantViewed());
}

QCoro::Task<void> HomeChecklistCubit::sendMerchantViewed()
{
    const Owner owner = this->owner();
    const MeRepository repository = m_repository.ownedBy(owner);
    // A failure is ignored: the next load brings the server's flag back.
    QCoro::Task<void> telling = repository.markMerchantViewed();
    co_await owner.attempt(std::move(telling));
}

void HomeChecklistCubit::markReminderSeen()
{
    // Stored even when nothing is loaded yet; the next reload() then picks the tick up.
    m_storage.setReminderConfirmedByUser();
    if (const HomeChecklistLoaded *current = loaded(); current && !current->hasReminder)
        emit(current->copyWith(std::nullopt, true));
}

void HomeChecklistCubit::dismiss()
{
    m_storage.setHomeChecklistDismissed();
    if (const HomeChecklistLoaded *current = loaded())
        emit(current->copyWith(true));
}

}  // namespace vorna
