#pragma once

#include <QString>

class QWidget;

namespace vorna {

struct RouteRequest;

// Opens the route above page, without waiting for its result; nothing once page is gone.
void openOnTop(QWidget *page, RouteRequest request);
// Opens a web page of the product (terms, privacy) from page; the launcher reports a link
// that does not open.
void openWebPage(QWidget *page, QString url);

}  // namespace vorna
