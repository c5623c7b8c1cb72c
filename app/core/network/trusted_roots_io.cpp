#include "trusted_roots_io.h"

#include "core/utils/background_pool.h"
#include "core/utils/connection_gate.h"

#include <vorna/engine/app_host.h>

#include <QDir>
#include <QFuture>
#include <QPromise>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>

#include <memory>
#include <mutex>

namespace vorna {

QList<QSslCertificate> extraTrustedRoots(const QString &bundleDirectory)
{
    if (bundleDirectory.isEmpty())
        return {};
    const QDir certs(QDir(bundleDirectory).filePath(QStringLiteral("certs")));
    QList<QSslCertificate> roots;
    for (const QLatin1String name :
         {QLatin1String("ISRG_Root_X1.crt"), QLatin1String("ISRG_Root_X2.crt")}) {
        const QList<QSslCertificate> found = QSslCertificate::fromPath(
            certs.filePath(name), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
        if (found.size() != 1 || found.front().isNull())
            return {};
        roots.append(found.front());
    }
    return roots;
}

namespace {

std::mutex &installMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

bool installTrustedRoots(const QString &bundleDirectory)
{
    // Reading the system's roots takes a while: a second caller waits for the first.
    const std::lock_guard lock(installMutex());
    static bool installed = false;
    if (installed)
        return true;
    if (!QSslSocket::supportsSsl())
        return false;
    const QList<QSslCertificate> roots = extraTrustedRoots(bundleDirectory);
    if (roots.isEmpty())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Setting the list stops the system's roots from loading on demand, so they go in first.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + roots);
    QSslConfiguration::setDefaultConfiguration(configuration);
    installed = true;
    return true;
}

bool installTrustedRoots()
{
    return installTrustedRoots(engine::assetBundlePath());
}

void startInstallingTrustedRoots(const std::function<void(std::function<void()> read)> &schedule)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    auto promise = std::make_shared<QPromise<void>>();
    holdConnectionsUntil(promise->future());
    promise->start();
    schedule([promise, bundle = engine::assetBundlePath()] {
        backgroundPool().start([promise, bundle] {
            installTrustedRoots(bundle);
            promise->finish();
        });
    });
}

}  // namespace vorna
