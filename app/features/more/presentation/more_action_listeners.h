#pragma once

#include "core/bloc/subscription.h"

#include <QObject>

class QWidget;

namespace vorna {

class SettingCubit;

// What the tab shell shows of the account deletion, for as long as it lives: the local
// sign-out once the server deleted the account, the error's text when it did not. The
// feedback's outcome is the root's feedback listener's, the only one.
class MoreActionListeners final : public QObject
{
    Q_OBJECT

public:
    MoreActionListeners(SettingCubit &setting, QWidget *shell);

private:
    QWidget *m_shell;
    Subscription m_setting;
};

}  // namespace vorna
