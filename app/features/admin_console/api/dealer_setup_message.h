#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vorna {

class ApiException;

// The text of a refusal for a merchant whose setup is not complete: when the code is
// "dealerSetupIncomplete" and the details' "missing" is a non-empty list, "Still missing: "
// and the open steps by their labels, joined by ", "; none in every other case.
std::optional<QString> setupIncompleteMessage(const QWidget *context, const ApiException &error);

}  // namespace vorna
