#pragma once

#include "features/auth/api/me_response_model.h"
#include "features/legal/legal_account_hooks.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// The legal acceptance page's hold on the identity holder and the settings' account deletion,
// both read from the scope above the page.
LegalAccountHooks legalAccountHooks();

// The full-name gate as a step of a finished sign-in (it answers at once).
QCoro::Task<bool> nameGateStep(QWidget *page, MeResponseModel me);

// The full-name page's saved name, kept in the identity holder above the page.
std::function<void(QWidget *page, const QString &name)> identityNameStore();

}  // namespace vorna
