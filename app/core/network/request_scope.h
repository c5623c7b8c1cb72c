#pragma once

class QObject;

namespace vorna {

// The object whose destruction ends the reads started now: a coroutine's Owner sets it
// while the coroutine runs (core/bloc/owner.h) and clears it where the coroutine waits, so
// that a GET the client starts in between ends when that owner is gone (its cancelOn).
// Null: a read that nothing ends early.
QObject *currentRequestCanceller();
void setCurrentRequestCanceller(QObject *canceller);
// Clears the canceller when it is the current one.
void leaveRequestCanceller(const QObject *canceller);

}  // namespace vorna
