#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace vorna {

// Asks whether to leave the page of context and lose its unsaved changes; true to leave.
QCoro::Task<bool> askLeaveUnsaved(QWidget *context);

}  // namespace vorna
