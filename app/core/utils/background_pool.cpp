#include "background_pool.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <mutex>
#include <utility>

namespace vorna {

namespace {

std::mutex s_poolMutex;
QThreadPool *s_pool = nullptr;

// Called as the application goes, as Qt's own pool ends then: its jobs end and its threads
// with their thread-local data go while the libraries those use are still whole.
void endPool()
{
    QThreadPool *pool = nullptr;
    {
        const std::lock_guard lock(s_poolMutex);
        pool = std::exchange(s_pool, nullptr);
    }
    delete pool;
}

}  // namespace

QThreadPool &backgroundPool()
{
    const std::lock_guard lock(s_poolMutex);
    if (!s_pool) {
        s_pool = new QThreadPool;
        qAddPostRoutine(endPool);
    }
    return *s_pool;
}

}  // namespace vorna
