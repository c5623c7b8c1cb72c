#pragma once

#include "home_checklist_state.h"

#include "features/auth/api/me_repository.h"

#include "core/bloc/cubit.h"
#include "core/utils/get_set_storage.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The home page's getting-started checklist, one holder for the page's life.
class HomeChecklistCubit final : public Cubit<HomeChecklistState>
{
public:
    HomeChecklistCubit(MeRepository repository = {}, GetSetStorage storage = {});

    // Reads the account document afresh; a failure after a first success keeps the flags.
    void load();
    QCoro::Task<void> reload();
    // The customer opened the matched merchant's page: ticked at once, then told the server.
    void markMerchantViewed();
    // The customer went to the refill-reminder settings.
    void markReminderSeen();
    // Hides the card for good (until sign-out).
    void dismiss();

private:
    QCoro::Task<void> sendMerchantViewed();
    const HomeChecklistLoaded *loaded() const { return state().as<HomeChecklistLoaded>(); }

    MeRepository m_repository;
    GetSetStorage m_storage;
};

}  // namespace vorna
