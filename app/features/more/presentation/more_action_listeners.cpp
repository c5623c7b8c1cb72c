/*
 * Subscribes to the setting cubit on construction and answers a success with the local sign-out
 * and an error with a snack.
 */
#include "more_action_listeners.h"

#include "more_account_actions.h"

#include "features/setting/api/setting_cubit.h"

#include "core/bloc/owner.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"

#include <QWidget>

namespace vorna {

MoreActionListeners::MoreActionListeners(SettingCubit &setting, QWidget *shell)
    : QObject(shell)
    , m_shell(shell)
{
    // shell is also the QObject parent, so this listener is deleted along with it.
    m_setting = setting.listen([this](const SettingState &state) {
        if (state.is<SettingSuccess>())
            launch(signOutLocally(m_shell));
        else if (const auto *error = state.as<SettingError>())
            showSnack(m_shell, messageCode(error->message, m_shell), SnackType::error);
    });
}

}  // namespace vorna
