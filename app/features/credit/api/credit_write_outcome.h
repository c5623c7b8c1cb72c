#pragma once

#include <QString>

#include <optional>

namespace vorna {

// How a write a user started on a credit account ended, for the page's snack.
struct CreditWriteOutcome final
{
    bool sent = false;
    bool busy = false;  // one of the same kind is still on its way: nothing was sent
    // Not sent: the code of the failure (the platform's own, or "writeNotDone" and
    // "writeUnverified" for a lost answer).
    QString code{};
    // Sent, and the account read again after it failed: that code; the account shown stays.
    std::optional<QString> reloadError{};
};

}  // namespace vorna
