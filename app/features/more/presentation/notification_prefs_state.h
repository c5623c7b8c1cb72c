#pragma once

#include "features/auth/api/me_response_model.h"

#include "core/frame/save_status_bar.h"

#include <QString>

#include <optional>

namespace vorna {

// The notification preferences page: the first read, the set shown, the save's status and
// what a Retry sends, and whether a dealer serves the delivery address.
struct NotificationPrefsState final
{
    bool loading = true;
    // The first read failed: its code.
    std::optional<QString> loadError{};
    std::optional<NotificationPrefsModel> prefs{};
    SaveStatus saveStatus = SaveStatus::idle;
    QString saveError{};
    std::optional<NotificationPrefsModel> pendingRetry{};
    std::optional<bool> hasCoverage{};
    // Counts the saves the server confirmed with nothing newer waiting (the page's snack).
    int savedCount = 0;

    bool operator==(const NotificationPrefsState &) const = default;
};

}  // namespace vorna
