/*
 * Runs the account actions of the More catalogue: each asks first where needed and then acts
 * through the session of the widget it was started from. moreTileActionsFor wraps the coroutines
 * as plain callbacks that launch and return. A log-out goes from the question to revoking the
 * token and then to signOutLocally, in that order, because the last step wipes the token that the
 * revocation reads. Both network steps have a time limit, so a silent server cannot hold up the
 * log-out for good.
 */
#include "more_account_actions.h"

#include "features/auth/api/auth_repository.h"
#include "features/setting/api/setting_cubit.h"
#include "share_app_sheet.h"

#include "core/auth/impersonation.h"
#include "core/auth/impersonation_identity.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/bloc/wait_at_most.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/opener_identity.h"
#include "core/notifications/push_logout.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/secure_storage.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QPointer>

namespace vorna {

namespace {

constexpr std::chrono::seconds kLogoutLimit{5};

QCoro::Task<bool> confirm(QWidget *context, DailogueYesNoBottomSheet::Args args)
{
    const Owner owner(context);
    QCoro::Task<std::optional<bool>> sheet = showVornaSheet<bool>(
        context,
        [args](VornaSheet &opened) {
            DailogueYesNoBottomSheet::Args shown = args;
            // Set here because the sheet to close exists only now; an onYes passed in by the
            // caller is replaced.
            shown.onYes = [&opened] { opened.closeSheet(true); };
            return new DailogueYesNoBottomSheet(shown);
        },
        {.backgroundColor = ColorRole::transparent});
    const std::optional<bool> answer = co_await owner.call(std::move(sheet));
    // A sheet dismissed without an answer gives no value, which counts as a no.
    co_return answer.value_or(false);
}

QCoro::Task<void> revokeRefreshToken()
{
    const QString token = co_await secureStorage().getRefreshTokenV2();
    // Without a stored token there is nothing to revoke, so no request is made.
    if (token.isEmpty())
        co_return;
    co_await AuthRepository().logout(token);
}

}  // namespace

MoreTileActions moreTileActionsFor()
{
    return {
        .switchRole =
            [](QWidget *context) {
                // The tap does nothing when no OpenerIdentity is in scope or its switchRole is not
                // set.
                if (const auto *identity = ProviderScope::find<OpenerIdentity>(context);
                    identity && identity->switchRole)
                    identity->switchRole(context);
            },
        .rateStore = [](QWidget *context) { launch(openRateStore(context)); },
        .shareApp = [](QWidget *context) { launch(openShareApp(context)); },
        .logout = [](QWidget *context) { launch(confirmLogout(context)); },
        .deleteAccount = [](QWidget *context) { launch(confirmDeleteAccount(context)); },
    };
}

QCoro::Task<void> confirmLogout(QWidget *context)
{
    const Owner owner(context);
    const bool yes = co_await owner.call(
        confirm(context, {.yesText = l10n::logoutConfirmConfirm(context),
                          .noText = l10n::cancel(context),
                          .title = l10n::logoutConfirmTitle(context),
                          .message = l10n::logoutConfirmBody(context),
                          .icon = VornaIcon{QStringLiteral("logout")}}));
    if (!yes)
        co_return;
    // Returns before signOutLocally, so this path does not reach the clearing of the tokens and
    // the key-value store.
    if (Impersonation::active()) {
        co_await owner.call(Impersonation::end(ProviderScope::find<ImpersonationIdentity>(context)));
        co_return;
    }
    // Must precede the local sign-out, which clears the stored token. This wait and the one for
    // pushLogout each have their own limit, so together they take at most 5 + 5 = 10 s, the second
    // half after the page has changed.
    co_await owner.call(waitAtMost(revokeRefreshToken(), kLogoutLimit));
    co_await signOutLocally(context);
}

QCoro::Task<void> confirmDeleteAccount(QWidget *context)
{
    const Owner owner(context);
    const bool yes = co_await owner.call(
        confirm(context, {.yesText = l10n::deleteAccountConfirm(context),
                          .noText = l10n::cancel(context),
                          .title = l10n::deleteAccount(context),
                          .message = l10n::deleteAccountBody(context),
                          .danger = true,
                          .icon = VornaIcon{QStringLiteral("delete_outline")}}));
    // Deletion is launched and not awaited, so this coroutine ends with the question and does not
    // see how the deletion went.
    if (yes)
        launch(read<SettingCubit>(context).deleteAccount());
}

QCoro::Task<void> signOutLocally(QWidget *context)
{
    hideCoachTour();
    // Looked up while the session is still whole. After endSession the context is not used again,
    // so the remaining steps do not depend on a page that the navigation may destroy.
    VornaNavigator *navigator = VornaNavigator::rootOf(context);
    // Every holder of the user goes before the next page reads its own.
    endSession(context);
    if (navigator)
        navigator->go(kLanguageRoute, false);
    // Storage is cleared after the navigation, so the language page does not have to wait for it.
    co_await secureStorage().clearTokens();
    GetSetStorage().clear();
    co_await waitAtMost(pushLogout(), kLogoutLimit);
}

}  // namespace vorna
