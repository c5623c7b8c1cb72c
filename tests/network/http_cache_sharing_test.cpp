// Processes that share one cache folder: a reader sees each entry whole.
#include "build_tree.h"
#include "run_task.h"
#include "shared_cache_entry.h"

#include "core/network/http_cache.h"
#include "core/network/http_pipeline.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using vorna::HttpCache;

// Handed to each of the two writer processes as its number of writes, so the reader competes with
// up to 6000 replacements.
constexpr int kWrites = 3000;

// The server behind the cache: a read that finds no entry gets its 404.
class NoServer final : public vorna::HttpHandler
{
public:
    QCoro::Task<vorna::HttpResponse> send(vorna::HttpRequest) override
    {
        // The reading loop takes 200 as a hit, so a 404 marks a miss and is left out of the
        // counts.
        vorna::HttpResponse response;
        response.status = 404;
        co_return response;
    }
};

// In memory when the system has a folder there: syncing each write to a disk would take
// most of the test's time.
QString folderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent =
        memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    // QTemporaryDir replaces the X's by a unique text, which keeps parallel runs apart.
    return parent + QStringLiteral("/vorna-shared-cache-XXXXXX");
}

// This process stores a first entry, then two child processes replace it under the same key while
// this one reads. The body can be computed from the writer's name and serial number, which travel
// in the entry's own headers, so a body that does not match its headers shows a mixed or partial
// read.
TEST(HttpCacheSharingTest, AReaderSeesOneWritersEntryWholeWhileTwoOthersReplaceIt)
{
    QTemporaryDir folder(folderTemplate());
    ASSERT_TRUE(folder.isValid());
    HttpCache::setCacheDirectoryPath(folder.path());
    const QUrl url(QStringLiteral("http://127.0.0.1:1/v2/shared"));
    vorna::CachedResponse first;
    first.status = 200;
    first.headers = vorna::HttpHeaders(
        {{"Cache-Control", "max-age=600"}, {"X-Writer", "first"}, {"X-Serial", "0"}});
    first.body = vorna::test::sharedEntryBody("first", 0);
    // Both times are the present, so max-age=600 keeps the entry fresh well beyond the 30 seconds
    // the loop may take.
    first.requestMs = first.responseMs = QDateTime::currentMSecsSinceEpoch();
    HttpCache::store()->set(vorna::cacheKeyFor(url, {}), first);

    const QString program = vorna::test::buildTreePath(QStringLiteral("tests/http_cache_writer"));
    const QString entries = QDir(folder.path()).filePath(QStringLiteral("http_cache"));
    QProcess writers[2];
    const char *names[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        writers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writers[i].start(program, {entries, url.toString(), QString::fromLatin1(names[i]),
                                   QString::number(kWrites)});
        ASSERT_TRUE(writers[i].waitForStarted(10000)) << writers[i].errorString().toStdString();
    }
    // The start line goes out only once both processes run, so that their writes overlap.
    for (QProcess &writer : writers)
        writer.write("start\n");

    vorna::HttpPipeline client(HttpCache::interceptors(), std::make_shared<NoServer>());
    std::map<QByteArray, int> readsOf;
    int torn = 0;
    QByteArray firstTorn;
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    const auto writing = [&] {
        return writers[0].state() != QProcess::NotRunning ||
               writers[1].state() != QProcess::NotRunning;
    };
    while (writing() && !deadline.hasExpired()) {
        vorna::HttpRequest request;
        request.method = "GET";
        request.url = url;
        const vorna::HttpResponse read = vorna::test::runTask(client.send(std::move(request)));
        if (read.status == 200) {
            const QByteArray writer = read.headers.value("X-Writer");
            const int serial = read.headers.value("X-Serial").toInt();
            ++readsOf[writer];
            if (read.body != vorna::test::sharedEntryBody(writer, serial)) {
                // Only the first mismatch is kept for the message, cut to 40 bytes of body; the
                // others are just counted.
                if (torn++ == 0)
                    firstTorn =
                        writer + ' ' + QByteArray::number(serial) + ": " + read.body.left(40);
            }
        }
        // QProcess notices the end of a child through the event loop; without it the states could
        // stay at running until the deadline.
        QCoreApplication::processEvents();
    }
    HttpCache::setCacheDirectoryPath(std::nullopt);

    // Writers still running are stopped before the assertion below can leave the test, so none
    // outlives it.
    for (QProcess &writer : writers) {
        if (writer.state() != QProcess::NotRunning) {
            writer.kill();
            writer.waitForFinished(5000);
        }
    }
    ASSERT_FALSE(deadline.hasExpired()) << "the writers did not end in time";
    for (QProcess &writer : writers) {
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0);
    }
    EXPECT_EQ(torn, 0) << firstTorn.constData();
    // Both writers' entries were read, so the reads fell among their writes.
    EXPECT_GT(readsOf["A"], 0);
    EXPECT_GT(readsOf["B"], 0);
}

}  // namespace
