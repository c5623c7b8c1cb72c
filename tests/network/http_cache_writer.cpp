// Replaces one entry of a cache folder again and again, for the test of processes that
// share the folder:
//     http_cache_writer <folder> <url> <writer> <count>
// It starts on a line on its standard input, so that the writers of a test start together.
#include "shared_cache_entry.h"

#include "core/network/http_cache.h"
#include "core/network/http_cache_store.h"

#include <QDateTime>

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QUrl url(QString::fromLocal8Bit(argv[2]));
    const QByteArray writer(argv[3]);
    const int count = QByteArray(argv[4]).toInt();
    const auto store = vorna::makeFileCacheStore(folder);
    const QString key = vorna::cacheKeyFor(url, {});
    std::string start;
    std::getline(std::cin, start);
    for (int serial = 1; serial <= count; ++serial) {
        vorna::CachedResponse entry;
        entry.url = url.toString();
        entry.status = 200;
        entry.headers = vorna::HttpHeaders({{"Cache-Control", "max-age=600"},
                                            {"X-Writer", writer},
                                            {"X-Serial", QByteArray::number(serial)}});
        entry.body = vorna::test::sharedEntryBody(writer, serial);
        entry.requestMs = entry.responseMs = QDateTime::currentMSecsSinceEpoch();
        store->set(key, entry);
    }
    return 0;
}
