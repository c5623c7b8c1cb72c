#pragma once

#include "deep_link.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace vorna {

// Performs link from the page of context with the rights of the active role: a link for
// another role shows the switch-role snack and opens nothing.
QCoro::Task<void> openDeepLink(QWidget *context, DeepLink link);

}  // namespace vorna
