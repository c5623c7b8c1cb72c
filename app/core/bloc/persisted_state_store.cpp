/*
 * Keeps one process-wide JsonFileStore, which open() creates, current() lends out as a raw pointer
 * and close() destroys.
 */
#include "persisted_state_store.h"

#include "core/utils/json_file_store.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace vorna {

namespace {

std::unique_ptr<JsonFileStore> s_stateStore;

}  // namespace

JsonFileStore &PersistedStateStore::open(const QString &folder)
{
    // The earlier store is destroyed before its successor is constructed; pointers taken from it
    // end here.
    s_stateStore.reset();
    s_stateStore =
        std::make_unique<JsonFileStore>(QDir(folder).filePath(QStringLiteral("holder_state.json")));
    // Connected once per process: the handler reads s_stateStore at quit, so it flushes whichever
    // store is open then.
    static bool flushesAtExit = false;
    if (!flushesAtExit && QCoreApplication::instance()) {
        flushesAtExit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
            if (s_stateStore)
                s_stateStore->flush();
        });
    }
    return *s_stateStore;
}

JsonFileStore *PersistedStateStore::current()
{
    return s_stateStore.get();
}

void PersistedStateStore::close()
{
    s_stateStore.reset();
}

}  // namespace vorna
