#pragma once

#include <QString>

namespace vorna {

class JsonFileStore;

// The store of persisted holder states: one JSON file in the documents folder, each
// holder's state under its storage key.
class PersistedStateStore final
{
public:
    // Opens the store in folder, replacing one opened earlier.
    static JsonFileStore &open(const QString &folder);
    // The open store; null before open() (holders then persist nothing).
    static JsonFileStore *current();
    static void close();
};

}  // namespace vorna
