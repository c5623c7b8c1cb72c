#pragma once

#include <QString>

#include <any>

class QWidget;

namespace vorna {

// Opens location with extra above the page of context; nothing comes back. Does nothing
// outside a navigator.
void openOrderRoute(QWidget *context, QString location, std::any extra);

}  // namespace vorna
