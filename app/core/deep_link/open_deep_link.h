#pragma once

#include "deep_link.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace vorna {

// Performs link from the page of context with the rights of the active role: a link for
// another role shows the switch-role snack and opens nothing.
QCoro::Task<void> openDeepLink(QWidget *context, DeepLink link);

// The shell's link handler: opens link from the root navigator's current page, and drops
// it while no root navigator is mounted.
void openDeepLinkOnRoot(const DeepLink &link);

}  // namespace vorna
