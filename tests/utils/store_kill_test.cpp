#include "build_tree.h"
#include "core/utils/json_file_store.h"

#include "message_capture.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The writer's payload, rebuilt here to check what a reopened file holds.
std::string expectedPayload(long round)
{
    std::string text;
    const std::string unit = std::to_string(round) + ":";
    while (text.size() < 256 * 1024)
        text += unit;
    return text;
}

TEST(StoreKillTest, AFileKilledMidWriteHoldsTheOldOrTheNewContentNeverABrokenOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    const QString writer = vorna::test::buildTreePath(QStringLiteral("tests/kv_store_writer"));
    ASSERT_TRUE(QFile::exists(writer));
    long previous = 0;
    int roundsThatChangedTheFile = 0;
    // Kills land at random times within about two writes; how long one takes is measured
    // on the first writer, which is killed only after its first write, so that a slow
    // machine (or the sanitizers) cannot leave the file untouched by every writer.
    qint64 writeMs = 0;
    for (int kill = 0; kill < 40; ++kill) {
        QProcess process;
        process.start(writer, {path});
        ASSERT_TRUE(process.waitForReadyRead(60000));  // the writer has opened the store
        if (kill == 0) {
            QElapsedTimer writing;
            writing.start();
            QByteArray said = process.readAllStandardOutput();
            while (!said.contains("wrote")) {
                ASSERT_TRUE(process.waitForReadyRead(60000)) << "the writer never wrote";
                said += process.readAllStandardOutput();
            }
            writeMs = writing.elapsed();
        }
        QThread::msleep(
            QRandomGenerator::global()->bounded(1, int(std::max<qint64>(40, 2 * writeMs))));
        process.kill();
        ASSERT_TRUE(process.waitForFinished(10000));

        vorna::test::WarningCapture capture;
        {
            vorna::JsonFileStore reopened(path);
            EXPECT_TRUE(capture.warnings().isEmpty())
                << capture.warnings().join('\n').toStdString();
            const nlohmann::ordered_json *counter = reopened.value(QStringLiteral("counter"));
            if (!counter) {
                EXPECT_EQ(previous, 0) << "the file lost what it held";
                continue;
            }
            const long round = counter->get<long>();
            EXPECT_GE(round, previous);
            roundsThatChangedTheFile += round > previous ? 1 : 0;
            previous = round;
            const nlohmann::ordered_json *payload = reopened.value(QStringLiteral("payload"));
            ASSERT_NE(payload, nullptr);
            EXPECT_TRUE(*payload == expectedPayload(round)) << "round " << round;
        }
    }
    EXPECT_GT(roundsThatChangedTheFile, 0);
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
}

}  // namespace
