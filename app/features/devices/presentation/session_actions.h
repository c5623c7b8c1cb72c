#pragma once

#include "core/bloc/owner.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vorna {

// The family of this device's refresh token (its claim "familyId"); none without a token
// or a readable claim.
QCoro::Task<std::optional<QString>> currentDeviceFamilyId();

// Asks "Log out this device?"; true on yes.
QCoro::Task<bool> confirmRevoke(QWidget *page);
// Tells how a sign-out went with a snack.
void reportRevoke(QWidget *page, const Outcome<void> &done);

}  // namespace vorna
