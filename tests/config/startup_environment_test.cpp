// Starts the real program without its environment file.
#include "build_tree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Copies the built libraries and executable into a temporary directory, runs that copy headless
// without an .env file, then judges how it ended and what it wrote to standard error. HOME and the
// XDG paths point into a second temporary directory, so the run neither reads nor changes the
// user's own data.
const QString kBuildDir = vorna::test::buildTreePath();

TEST(StartupEnvironmentTest, WithoutTheEnvironmentFileStartUpEndsWithOneClearLineAndExitOne)
{
    QTemporaryDir installed;
    QTemporaryDir home;
    const QDir build(kBuildDir);
    const QStringList files =
        build.entryList({QStringLiteral("*.so*")}, QDir::Files) + QStringList{"vorna"};
    for (const QString &file : files)
        ASSERT_TRUE(QFile::copy(build.filePath(file), installed.filePath(file)));
    // QFile::copy does not create directories, so data/ must exist before app.so is copied into
    // it. The assets directory is left empty, which makes the .env file the missing piece.
    QDir(installed.path()).mkpath(QStringLiteral("data/vorna_assets"));
    ASSERT_TRUE(QFile::copy(build.filePath(QStringLiteral("data/app.so")),
                            installed.filePath(QStringLiteral("data/app.so"))));

    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    process.setProcessEnvironment(environment);
    process.start(installed.filePath(QStringLiteral("vorna")));
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QByteArray log = process.readAllStandardError();
    const QList<QByteArray> lines = log.trimmed().split('\n');
    // Other output is tolerated, but the message must appear exactly once, so a second report of
    // it fails too.
    int matching = 0;
    for (const QByteArray &line : lines) {
        if (line.contains("cannot start without the environment file")) {
            ++matching;
            EXPECT_TRUE(line.contains("data/vorna_assets/.env")) << line.constData();
        }
    }
    EXPECT_EQ(matching, 1) << log.constData();
}

}  // namespace
