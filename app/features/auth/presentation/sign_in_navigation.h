#pragma once

#include <QString>

#include <any>

class QWidget;

namespace vorna {

// Opens location above page, without waiting for its result; nothing once page is gone.
void openOnTop(QWidget *page, QString location, std::any extra = {});
// Opens a web page of the product (terms, privacy) from page; the launcher reports a link
// that does not open.
void openWebPage(QWidget *page, QString url);

}  // namespace vorna
