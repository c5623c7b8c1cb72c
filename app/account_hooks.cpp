/*
 * Ties the legal page and the sign-in flow to cubits found through the page they pass in. Building
 * the hooks touches no cubit: each function looks its cubit up when called, so the page must then
 * stand below the provider that holds it.
 */
#include "account_hooks.h"

#include "features/auth/api/name_gate_checker.h"

#include "features/profile/presentation/profile_cubit.h"
#include "features/setting/api/setting_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"

namespace vorna {

LegalAccountHooks legalAccountHooks()
{
    using Deletion = LegalAccountHooks::Deletion;
    // The deletion is only launched here and not waited for; its outcome reaches the page through
    // followDeletion.
    return {
        .deleteAccount = [](QWidget *page) { launch(read<SettingCubit>(page).deleteAccount()); },
        .deletionRunning =
            [](QWidget *page) { return read<SettingCubit>(page).state().is<SettingLoading>(); },
        .followDeletion =
            [](QWidget *page, std::function<void(Deletion, const QString &)> follow) {
                // States other than these three are passed over without calling follow.
                read<SettingCubit>(page).listen(page, [follow](const SettingState &state) {
                    if (state.is<SettingLoading>())
                        follow(Deletion::running, {});
                    else if (state.is<SettingSuccess>())
                        follow(Deletion::succeeded, {});
                    else if (const auto *error = state.as<SettingError>())
                        follow(Deletion::failed, error->message);
                });
            },
    };
}

std::function<void(QWidget *page, const QString &name)> identityNameStore()
{
    return [](QWidget *page, const QString &name) { read<ProfileCubit>(page).updateName(name); };
}

QCoro::Task<bool> nameGateStep(QWidget *page, MeResponseModel me)
{
    // The check itself is synchronous; co_return wraps its answer in a Task so it can be awaited
    // like other steps.
    co_return NameGateChecker::check(page, me);
}

}  // namespace vorna
