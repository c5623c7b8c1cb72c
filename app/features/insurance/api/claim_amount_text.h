#pragma once

#include <QString>

class QWidget;

namespace vorna {

// "Not stated" below 1 rupee, else the rupee text.
QString claimAmountText(const QWidget *context, qint64 amount);

}  // namespace vorna
