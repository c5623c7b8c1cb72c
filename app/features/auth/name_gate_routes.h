#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

class RouteTable;

// "/FullNameGatePage", whose extra must be the account document (MeResponseModel).
// storeName keeps a saved name in the identity holder that the page's scope provides.
void addFullNameGateRoute(RouteTable &routes,
                          std::function<void(QWidget *page, const QString &name)> storeName);

}  // namespace vorna
