#pragma once

#include <QString>

#include <functional>

class QObject;

namespace vorna {

// The process-wide slot where a home page that is on screen offers the replay of its coach
// tour, one per tour id ("agenthome", "bizhome"); the More page's "Replay guided tour"
// calls it.
void setTourReplay(const QString &tourId, const QObject *owner, std::function<void()> replay);
// Empties the slot only when owner's replay is still in it.
void clearTourReplay(const QString &tourId, const QObject *owner);
// Runs the replay in the slot; false when the slot is empty.
bool replayTourFromSlot(const QString &tourId);

}  // namespace vorna
