#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// Clears what the device keeps for the signed-in user outside the app's stores: the
// watch session, the home-screen widget's data and the pending to-do notifications.
// Failures of the first two reach the caller; the last never fails.
QCoro::Task<void> pushLogout();

}  // namespace vorna
