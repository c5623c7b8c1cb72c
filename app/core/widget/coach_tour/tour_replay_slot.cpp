/*
 * Holds one replay callback per tour id in a map shared by the whole process; setting an id again
 * replaces its callback, and running one needs its owner still alive.
 */
#include "tour_replay_slot.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace vorna {

namespace {

struct TourReplay
{
    QPointer<QObject> owner;
    std::function<void()> replay;
};

QHash<QString, TourReplay> &tourReplays()
{
    static QHash<QString, TourReplay> replays;
    return replays;
}

}  // namespace

void setTourReplay(const QString &tourId, const QObject *owner, std::function<void()> replay)
{
    tourReplays().insert(tourId, {const_cast<QObject *>(owner), std::move(replay)});
}

void clearTourReplay(const QString &tourId, const QObject *owner)
{
    // The owner check keeps a page that closes late from removing the replay another page has
    // since set under the same id.
    const auto it = tourReplays().find(tourId);
    if (it != tourReplays().end() && it->owner == owner)
        tourReplays().erase(it);
}

bool replayTourFromSlot(const QString &tourId)
{
    const auto it = tourReplays().constFind(tourId);
    if (it == tourReplays().constEnd() || !it->owner || !it->replay)
        return false;
    // The copy stays valid if the replay sets or clears its own slot while it runs.
    const std::function<void()> replay = it->replay;
    replay();
    return true;
}

}  // namespace vorna
