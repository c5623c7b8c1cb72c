#pragma once

#include "core/openers/link_scope.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

class QWidget;

namespace vorna {

// Opens links with a visible error when nothing can open them. Never throws: a link that
// does not open answers false after an error snack on context (when it is still there).
class UrlLauncher final
{
public:
    // In the platform's default way.
    QCoro::Task<bool> open(QWidget *context, QString url, LinkScope scope = LinkScope::known());
    // In a browser view inside the application first (on the desktop the system browser;
    // http and https only), then in an external application.
    QCoro::Task<bool> openInAppBrowser(QWidget *context, QString url,
                                       LinkScope scope = LinkScope::known());

private:
    QCoro::Task<bool> launch(QWidget *context, QString url, QList<LaunchMode> modes,
                             LinkScope scope);
};

}  // namespace vorna
