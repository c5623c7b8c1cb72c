/*
 * Checks how the client presents itself to the server and what it sets up beside its requests: the
 * platform and version headers, the version text, the certificates added to the trusted ones, and
 * a patch updater that does nothing on this build. The header test runs REST calls against the
 * fixture's scripted server and then reads the recorded requests. The application version and the
 * default TLS configuration belong to the whole process: the version is put back at the end of its
 * test, while the installed roots stay.
 */
#include "api_fixture.h"
#include "build_tree.h"

#include "core/network/client_info.h"
#include "core/network/stack/tls_roots.h"
#include "core/network/trusted_roots_io.h"
#include "core/patch/crash_reporting.h"
#include "core/patch/patch_updater_service.h"

#include <QCoreApplication>
#include <QSslConfiguration>
#include <QSslKey>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiServiceV2;
using vorna::test::runTask;

using ClientInfoTest = vorna::test::ApiFixture;

#ifdef Q_OS_WIN
const QByteArray kPlatform = "windows";
#else
const QByteArray kPlatform = "linux";
#endif

TEST_F(ClientInfoTest, MainAndRefreshRequestsCarryTheClientHeaders)
{
    const QString versionBefore = QCoreApplication::applicationVersion();
    // A null text stands for an application without a version, the case in which only the platform
    // header may be sent.
    QCoreApplication::setApplicationVersion(QString());
    answer("GET", "/brands", 200, "[]");
    runTask(ApiServiceV2().get(QStringLiteral("/brands")));
    // Without the version the header is left out, and the next request asks again.
    const auto &unversioned = m_server.requests().back();
    EXPECT_EQ(unversioned.header("X-App-Platform"), kPlatform);
    EXPECT_TRUE(unversioned.header("X-App-Version").isEmpty());

    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0"));
    // Only the token that the refresh hands out is accepted, so /me sent with "old" gets a 401 and
    // must pass through the refresh to succeed.
    m_server.onRequest("GET", "/v2/me", [](const vorna::test::RecordedRequest &request) {
        return vorna::test::ScriptedResponse::json(
            request.header("Authorization") == "Bearer new" ? 200 : 401, "{}");
    });
    answer("POST", "/auth/refresh", 200, R"({"accessToken":"new","refreshToken":"r2"})");
    signIn(QStringLiteral("old"), QStringLiteral("r1"));
    ApiServiceV2 account;
    ApiServiceV2 catalog;
    // QCoro tasks start running when they are created, so both requests are under way before the
    // loop below waits for the first.
    std::vector<QCoro::Task<Json>> together;
    together.push_back(account.get(QStringLiteral("/me"), true));
    together.push_back(catalog.get(QStringLiteral("/brands"), true));
    for (auto &task : together)
        runTask(std::move(task));
    // The unversioned /brands, the refused /me, the refresh and the repeated /me already make
    // four. The loop skips the first of them, which was sent before the version was set.
    ASSERT_GE(m_server.requests().size(), 4);
    for (const auto &request : m_server.requests().mid(1)) {
        SCOPED_TRACE(request.path.toStdString());
        EXPECT_EQ(request.header("X-App-Platform"), kPlatform);
        // Only 1.4.0 was set above; the client adds the rest, so this literal has to move together
        // with the build number.
        EXPECT_EQ(request.header("X-App-Version"), QByteArray("1.4.0+274"));
        // No code patch runs on this build.
        EXPECT_TRUE(request.header("X-App-Patch").isEmpty());
    }
    EXPECT_EQ(count("POST", "/auth/refresh"), 1);
    QCoreApplication::setApplicationVersion(versionBefore);
}

TEST(ClientInfo, VersionTextAddsTheBuildNumberWhenThereIsOne)
{
    EXPECT_EQ(vorna::appVersionText(QStringLiteral("1.4.0"), QStringLiteral("12")),
              QStringLiteral("1.4.0+12"));
    // An empty build number brings no plus sign with it.
    EXPECT_EQ(vorna::appVersionText(QStringLiteral("1.4.0"), QString()), QStringLiteral("1.4.0"));
}

TEST(TrustedRoots, BothIsrgRootsJoinTheSystemRoots)
{
    QTemporaryDir damaged;
    QDir(damaged.path()).mkpath(QStringLiteral("certs"));
    QFile x1(damaged.filePath(QStringLiteral("certs/ISRG_Root_X1.crt")));
    ASSERT_TRUE(x1.open(QIODevice::WriteOnly));
    x1.write("-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n");
    // Closing writes out the buffered bytes, so the reader below meets the damaged text and not an
    // empty file.
    x1.close();
    EXPECT_TRUE(vorna::extraTrustedRoots(QString()).isEmpty());
    EXPECT_TRUE(vorna::extraTrustedRoots(damaged.path()).isEmpty());

    const QString bundle = vorna::test::buildTreePath(QStringLiteral("data/vorna_assets"));
    const QList<QSslCertificate> roots = vorna::extraTrustedRoots(bundle);
    // An assertion that ends the test, because the list is indexed below. The order is part of the
    // check: X1 comes before X2.
    ASSERT_EQ(roots.size(), 2);
    EXPECT_EQ(roots[0].subjectInfo(QSslCertificate::CommonName),
              QStringList{QStringLiteral("ISRG Root X1")});
    EXPECT_EQ(roots[1].subjectInfo(QSslCertificate::CommonName),
              QStringList{QStringLiteral("ISRG Root X2")});
    EXPECT_EQ(roots[1].publicKey().algorithm(), QSsl::Ec);

    ASSERT_TRUE(vorna::installTrustedRoots(bundle));
    const QList<QSslCertificate> trusted =
        QSslConfiguration::defaultConfiguration().caCertificates();
    for (const QSslCertificate &root : roots)
        EXPECT_TRUE(trusted.contains(root));
    // The system's roots stay trusted beside them.
    EXPECT_GT(trusted.size(), QSslConfiguration::systemCaCertificates().size());
    // Installing again must also succeed, although the roots are already among the trusted ones.
    EXPECT_TRUE(vorna::installTrustedRoots(bundle));
}

TEST(PatchUpdater, IsInertOnThisBuild)
{
    using vorna::PatchUpdateState;
    EXPECT_EQ(vorna::toString(PatchUpdateState::idle), QStringLiteral("PatchUpdateState.idle"));
    EXPECT_EQ(vorna::toString(PatchUpdateState::downloading),
              QStringLiteral("PatchUpdateState.downloading"));
    EXPECT_EQ(vorna::toString(PatchUpdateState::ready), QStringLiteral("PatchUpdateState.ready"));

    vorna::PatchUpdaterService splash;
    vorna::PatchUpdaterService resume;
    // Addresses are compared, not values: the state is one object shared by every instance.
    EXPECT_EQ(&splash.state(), &vorna::PatchUpdaterService::patchUpdateState());
    EXPECT_EQ(&splash.state(), &resume.state());
    int changes = 0;
    // The counter also catches a change that has gone back to idle before the value is read. Zero
    // further means that listening does not report the present value.
    const auto subscription = splash.state().listen([&](const PatchUpdateState &) { ++changes; });
    QCoro::Task<void> first = splash.checkForPatchInBackground();
    QCoro::Task<void> second = resume.checkForPatchInBackground();
    // No event loop has run since the call, so a ready task is one that finished without waiting
    // for anything.
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(splash.state().value(), PatchUpdateState::idle);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(runTask(vorna::runningPatchNumber()), std::nullopt);

    QCoro::Task<void> recorded =
        vorna::crashRecordError(std::make_exception_ptr(std::runtime_error("boom")),
                                QStringLiteral("#0 main"), QStringLiteral("counter receipt print"));
    EXPECT_TRUE(recorded.isReady());
}

}  // namespace
