/*
 * Follows values from JsonFileStore's memory to its file and back. A change shows in memory at
 * once and marks the store as pending; the file is written on the next turn of the event loop, by
 * flush() or when the store is destroyed. The remaining tests cover what happens when the file
 * cannot be read, the text cannot be encoded or the folder cannot be made.
 */
#include "core/utils/json_file_store.h"

#include "message_capture.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using vorna::JsonFileStore;

// A missing file and an empty one both give empty bytes, so a test that must tell them apart
// checks QFile::exists().
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only, not from the calling test, and needs the void result.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The folder "nested" does not exist yet, so the store has to create it before its first save.
class JsonFileStoreTest : public testing::Test
{
protected:
    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath(QStringLiteral("nested/store.json"));
};

TEST_F(JsonFileStoreTest, ValuesComeBackAsTheyWereWrittenAfterReopening)
{
    // -9007199254740993 is one step beyond 2^53, so a detour through a double would turn it into
    // -9007199254740992.
    const ordered_json values = ordered_json::parse(R"({
        "text": "नमस्ते", "integer": 3, "real": 3.0, "negative": -9007199254740993,
        "flag": false, "list": ["a", 1, 2.5, null], "map": {"z": 1, "a": {"b": []}}
    })");
    {
        // Neither flush() nor the event loop runs in this block: the destructor has to save what
        // is pending.
        JsonFileStore store(m_path);
        for (const auto &[key, value] : values.items())
            store.write(QString::fromStdString(key), value);
    }
    JsonFileStore reopened(m_path);
    for (const auto &[key, value] : values.items()) {
        const ordered_json *stored = reopened.value(QString::fromStdString(key));
        ASSERT_NE(stored, nullptr) << key;
        EXPECT_EQ(stored->dump(), value.dump()) << key;  // 3.0 stays a real, key order kept
        EXPECT_EQ(stored->type(), value.type()) << key;
    }
    EXPECT_EQ(reopened.keys().size(), qsizetype(values.size()));
}

TEST_F(JsonFileStoreTest, ChangesApplyAtOnceAndReachTheFileOnTheNextTurnOfTheEventLoop)
{
    JsonFileStore store(m_path);
    store.write(QStringLiteral("a"), 1);
    store.write(QStringLiteral("b"), "two");
    EXPECT_EQ(*store.value(QStringLiteral("a")), 1);
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_FALSE(QFile::exists(m_path));

    QCoreApplication::processEvents();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(ordered_json::parse(fileText(m_path).toStdString()).dump(), R"({"a":1,"b":"two"})");

    store.remove(QStringLiteral("a"));
    EXPECT_FALSE(store.contains(QStringLiteral("a")));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(fileText(m_path), R"({"b":"two"})");

    store.removeAll();
    EXPECT_TRUE(store.keys().isEmpty());
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(fileText(m_path), "{}");
}

// nlohmann's == calls 1 and 1.0 equal, so comparing values alone would miss the change. The store
// must look at the number's type as well.
TEST_F(JsonFileStoreTest, WritingTheSameValueAgainChangesNothingButAnotherNumberTypeDoes)
{
    JsonFileStore store(m_path);
    store.write(QStringLiteral("n"), 1);
    ASSERT_TRUE(store.flush());
    store.write(QStringLiteral("n"), 1);
    EXPECT_FALSE(store.hasPendingChanges());
    store.write(QStringLiteral("n"), 1.0);
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_TRUE(store.value(QStringLiteral("n"))->is_number_float());
}

TEST_F(JsonFileStoreTest, AnUnreadableFileIsSetAsideWithAWarningAndTheStoreStartsEmpty)
{
    const struct
    {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"truncated", R"({"isOnboarded": true, "userType": "cust)"},
        {"not JSON", "\x00\x01garbage"},
        {"not an object", R"(["a", "b"])"},
        {"empty", ""},
    };
    for (const auto &testCase : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("store.json"));
        writeFile(path, testCase.content);
        // Installed before the store is built, because the file is read, and the warning logged,
        // in the constructor.
        vorna::test::WarningCapture capture;
        JsonFileStore store(path);
        EXPECT_TRUE(store.keys().isEmpty()) << testCase.name;
        ASSERT_EQ(capture.warnings().size(), 1) << testCase.name;
        EXPECT_TRUE(capture.warnings().front().contains(path)) << testCase.name;

        const QStringList setAside =
            QDir(folder.path()).entryList({QStringLiteral("store.json.unreadable-*")});
        ASSERT_EQ(setAside.size(), 1) << testCase.name;
        EXPECT_EQ(fileText(folder.filePath(setAside.front())), testCase.content) << testCase.name;

        store.write(QStringLiteral("fresh"), true);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(fileText(path), R"({"fresh":true})") << testCase.name;
    }
}

// By default nlohmann's dump() throws on a byte such as 0xFF, and one bad text would then keep
// "ok" from being saved too. The byte becomes U+FFFD, which is EF BF BD in UTF-8.
TEST_F(JsonFileStoreTest, TextThatIsNotUtf8IsStoredWithReplacementsInsteadOfFailingTheFile)
{
    JsonFileStore store(m_path);
    store.write(QStringLiteral("ok"), "fine");
    store.write(QStringLiteral("bad"), std::string("a\xff"));
    ASSERT_TRUE(store.flush());
    JsonFileStore reopened(m_path);
    EXPECT_EQ(*reopened.value(QStringLiteral("ok")), "fine");
    EXPECT_EQ(*reopened.value(QStringLiteral("bad")), "a\xEF\xBF\xBD");
}

TEST_F(JsonFileStoreTest, AFileThatCannotBeWrittenIsReportedAndTheValuesStayInMemory)
{
    const QString blocked = m_folder.filePath(QStringLiteral("blocked"));
    writeFile(blocked, "a file where the store's folder should be");
    JsonFileStore store(blocked + QStringLiteral("/store.json"));
    store.write(QStringLiteral("k"), 1);
    vorna::test::WarningCapture capture;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(capture.warnings().size(), 1);
    EXPECT_EQ(*store.value(QStringLiteral("k")), 1);
    // The change stays pending after the failure, so a later flush() can try again.
    EXPECT_TRUE(store.hasPendingChanges());
}

}  // namespace
