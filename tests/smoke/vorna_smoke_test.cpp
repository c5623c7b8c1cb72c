// Starts the real program and checks how its process starts and ends.
#include "build_tree.h"
#include "run_task.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <initializer_list>

namespace {

const QString kBuildDir = vorna::test::buildTreePath();

// A copy of the shipped layout that a test may change.
QString copyLayout(const QTemporaryDir &target, bool withAppLibrary)
{
    const QDir build(kBuildDir);
    const QStringList libraries = build.entryList({QStringLiteral("*.so*")}, QDir::Files);
    for (const QString &file : libraries + QStringList{QStringLiteral("vorna")})
        QFile::copy(build.filePath(file), target.filePath(file));
    QDir(target.path()).mkpath(QStringLiteral("data"));
    if (withAppLibrary)
        QFile::copy(build.filePath(QStringLiteral("data/app.so")),
                    target.filePath(QStringLiteral("data/app.so")));
    return target.filePath(QStringLiteral("vorna"));
}

void startOffscreen(QProcess &process, const QString &program, const QString &workingDir = {})
{
    static QTemporaryDir runtimeDir;
    QFile::setPermissions(runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    // The program's stores go to a home of the test's own, never the user's.
    static QTemporaryDir home;
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vorna.host.debug=true"));
    // The connectivity probe stays on loopback (a closed port: offline).
    environment.insert(QStringLiteral("VORNA_CONNECTIVITY_PROBE_URL"),
                       QStringLiteral("http://127.0.0.1:9/generate_204"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, {QStringLiteral("a"), QStringLiteral("b c"), QString()});
}

bool waitForFirstFrame(QProcess &process, QByteArray &log)
{
    return vorna::test::waitUntil(
               [&] {
                   log += process.readAllStandardError();
                   return log.contains("first frame drawn") ||
                          process.state() == QProcess::NotRunning;
               },
               std::chrono::seconds(30)) &&
           log.contains("first frame drawn");
}

// Waits up to ten seconds until the process has mapped every one of files, reading its log
// meanwhile; mapped holds its memory map as last read.
bool waitUntilMapped(QProcess &process, QByteArray &log, QByteArray &mapped,
                     std::initializer_list<const char *> files)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    return vorna::test::waitUntil(
        [&] {
            log += process.readAllStandardError();
            if (!maps.open(QIODevice::ReadOnly))
                return false;
            mapped = maps.readAll();
            maps.close();
            return std::all_of(files.begin(), files.end(),
                               [&mapped](const char *file) { return mapped.contains(file); });
        },
        std::chrono::seconds(10));
}

TEST(VornaSmokeTest, ShowsTheWindowAfterTheFirstFrameAndExitsZeroWhenClosed)
{
    QProcess process;
    startOffscreen(process, QDir(kBuildDir).filePath(QStringLiteral("vorna")));
    QByteArray log;
    ASSERT_TRUE(waitForFirstFrame(process, log)) << log.constData();
    ::kill(pid_t(process.processId()), SIGTERM);  // closes the window like a session end
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0)
        << log.constData() << process.readAllStandardError().constData();
}

// The role pages' library beside the app library loads once the first screen is drawn,
// taking what it uses from the app library, and so does the network stack's, with Qt
// Network, which the app library does not need; the administrators' pages and the safety
// page's library, with Qt Multimedia, wait for their first page.
TEST(VornaSmokeTest, LoadsTheRolePagesAndNetworkLibrariesAfterTheFirstFrame)
{
    QProcess process;
    startOffscreen(process, QDir(kBuildDir).filePath(QStringLiteral("vorna")));
    QByteArray log;
    ASSERT_TRUE(waitForFirstFrame(process, log)) << log.constData();
    QByteArray mapped;
    EXPECT_TRUE(waitUntilMapped(process, log, mapped,
                                {"role_pages.so", "/data/network.so", "libQt6Network"}))
        << log.constData();
    EXPECT_FALSE(log.contains("role pages not loaded")) << log.constData();
    EXPECT_FALSE(log.contains("network library was not loaded")) << log.constData();
    for (const char *waiting : {"admin_pages.so", "media_pages.so", "libQt6Multimedia"})
        EXPECT_FALSE(mapped.contains(waiting)) << waiting;
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(VornaSmokeTest, LoadsAPluginsLibraryOnlyWhenItIsFirstNeeded)
{
    QProcess process;
    startOffscreen(process, QDir(kBuildDir).filePath(QStringLiteral("vorna")));
    QByteArray log;
    // Incoming links need no call: that plugin is loaded once the first screen is drawn.
    ASSERT_TRUE(vorna::test::waitUntil(
        [&] {
            log += process.readAllStandardError();
            return log.contains("plugin of vorna/app_links loaded") ||
                   process.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(30)))
        << log.constData();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libvorna_app_links_plugin.so"));
    // Nothing at start-up prints, shares, picks files, opens links or asks for a fingerprint.
    for (const char *unused :
         {"libvorna_printing_plugin.so", "libvorna_sharing_plugin.so",
          "libvorna_file_selector_plugin.so", "libvorna_url_launcher_plugin.so",
          "libvorna_local_auth_plugin.so", "libQt6PrintSupport.so"})
        EXPECT_FALSE(mapped.contains(unused)) << unused;
    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(VornaSmokeTest, ExitsOneWithOneClearLineWhenTheAppLibraryIsMissing)
{
    QTemporaryDir folder;
    QProcess process;
    startOffscreen(process, copyLayout(folder, false));
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitCode(), 1);
    const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').constData();
    EXPECT_TRUE(lines.front().contains("cannot load the app library")) << lines.front().constData();
    EXPECT_TRUE(lines.front().contains("data/app.so")) << lines.front().constData();
}

TEST(VornaSmokeTest, LoadsTheAppLibraryBesideTheProgramNotFromTheCurrentFolder)
{
    // The copy has no app library; a folder the user starts it from has one.
    QTemporaryDir installed;
    QTemporaryDir current;
    QDir(current.path()).mkpath(QStringLiteral("data"));
    QFile::copy(QDir(kBuildDir).filePath(QStringLiteral("data/app.so")),
                current.filePath(QStringLiteral("data/app.so")));
    QProcess process;
    startOffscreen(process, copyLayout(installed, false), current.path());
    ASSERT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains(installed.path().toUtf8()));
}

}  // namespace
