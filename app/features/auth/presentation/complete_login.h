#pragma once

#include "features/auth/data/models/login_model.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace vorna {

// Turns a successful sign-in into a running account, from the page it ran on: stores the
// tokens, registers the device for pushes, loads the account document into the identity
// holder (SessionStartSteps provided above page), says so, runs the legal and name gates
// and opens the bottom-tab shell. It stops quietly once page is gone.
//
// Until the identity holder has the account, the session is not kept: when the account
// document cannot be loaded (an error snack says why) or page goes first, the stored
// tokens are deleted again and the user stays signed out. Only a failure to write the
// tokens reaches the caller.
QCoro::Task<void> completeLogin(QWidget *page, LoginModel result);

}  // namespace vorna
