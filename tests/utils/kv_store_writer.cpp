// Rewrites a key-value store file as fast as it can until it is killed: each round
// stores a counter and a large text derived from it, then flushes. Says "writing" once the
// store is open and "wrote" after the first flush.
#include "core/utils/json_file_store.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>

#include <cstdio>

std::string payloadFor(long round)
{
    std::string text;
    const std::string unit = std::to_string(round) + ":";
    while (text.size() < 256 * 1024)
        text += unit;
    return text;
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    vorna::JsonFileStore store(QString::fromLocal8Bit(argv[1]));
    const nlohmann::ordered_json *counter = store.value(QStringLiteral("counter"));
    long round = counter && counter->is_number_integer() ? counter->get<long>() : 0;
    std::puts("writing");
    std::fflush(stdout);
    for (bool first = true;; first = false) {
        ++round;
        store.write(QStringLiteral("counter"), round);
        store.write(QStringLiteral("payload"), payloadFor(round));
        if (!store.flush())
            return 1;
        if (first) {
            std::puts("wrote");
            std::fflush(stdout);
        }
    }
}
