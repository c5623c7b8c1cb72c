#include "request_scope.h"

#include <QObject>
#include <QPointer>

namespace vorna {

namespace {

// The UI thread's alone: coroutines run on the event loop.
QPointer<QObject> &currentCanceller()
{
    thread_local QPointer<QObject> canceller;
    return canceller;
}

}  // namespace

QObject *currentRequestCanceller()
{
    return currentCanceller().data();
}

void setCurrentRequestCanceller(QObject *canceller)
{
    currentCanceller() = canceller;
}

void leaveRequestCanceller(const QObject *canceller)
{
    if (canceller && currentCanceller().data() == canceller)
        currentCanceller() = nullptr;
}

}  // namespace vorna
