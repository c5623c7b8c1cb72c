#pragma once

#include "more_catalogue.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace vorna {

// The catalogue's account actions bound to the page they run from: the role switch, the
// rating and share sheets, the log-out and the deletion confirmations.
MoreTileActions moreTileActionsFor();

// Asks "Log out?"; on yes ends a sign-in-as session alone, else revokes the refresh token
// (at most 5 s, failures ignored) and signs out on this device.
QCoro::Task<void> confirmLogout(QWidget *context);
// Asks in the danger style; on yes the session's SettingCubit deletes the account.
QCoro::Task<void> confirmDeleteAccount(QWidget *context);

// The sign-out on this device: the coach tour hidden, the session's holders ended, the
// first-run language page in place of the whole stack, the tokens and the key-value store
// cleared, then the device's companions (at most 5 s, failures ignored).
QCoro::Task<void> signOutLocally(QWidget *context);

}  // namespace vorna
