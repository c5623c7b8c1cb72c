#include "tls_roots.h"

#include <QDir>
#include <QSslConfiguration>
#include <QSslSocket>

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

bool trustExtraRoots(const QString &bundleDirectory)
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

}  // namespace vorna
