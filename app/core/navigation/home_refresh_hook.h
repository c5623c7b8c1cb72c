#pragma once

#include <functional>

class QObject;

namespace vorna {

// The process-wide slot where the customer's home page that registered last offers its
// refresh; the shell runs it when the customer selects the home tab.
void setHomeRefreshHook(const QObject *owner, std::function<void()> refresh);
// Empties the slot only when owner's refresh is still in it (a newer home keeps its own).
void clearHomeRefreshHook(const QObject *owner);
// Runs the refresh in the slot; false when the slot is empty.
bool runHomeRefreshHook();

}  // namespace vorna
