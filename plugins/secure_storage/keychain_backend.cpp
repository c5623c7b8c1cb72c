/*
 * Keeps secrets in the system credential store by running one QtKeychain job per operation. Each
 * method builds its job as a local, lets run() start it and wait for it, and then reads the job's
 * error. Failures become MethodFailures whose code comes from codeOf(), and isUnavailable() sorts
 * those same code strings, so the two have to change together.
 */
#include "keychain_backend.h"

#include <vorna/engine/method_failure.h>

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace vorna::plugins {

namespace {

QString codeOf(QKeychain::Error error)
{
    // There is no default case, so a compiler can warn when the enum gains a value; OtherError and
    // unlisted values reach the final return.
    switch (error) {
    case QKeychain::NoError:
        return QStringLiteral("noError");
    case QKeychain::EntryNotFound:
        return QStringLiteral("entryNotFound");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("couldNotDeleteEntry");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("accessDeniedByUser");
    case QKeychain::AccessDenied:
        return QStringLiteral("accessDenied");
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("noBackendAvailable");
    case QKeychain::NotImplemented:
        return QStringLiteral("notImplemented");
    case QKeychain::OtherError:
        break;
    }
    return QStringLiteral("otherError");
}

template <typename Job> QCoro::Task<void> run(Job &job)
{
    // The job is a local of the calling coroutine. With auto-delete on, it would delete itself
    // after finishing and be destroyed a second time with the frame, so this must come before
    // start().
    job.setAutoDelete(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

engine::MethodFailure failureOf(const QKeychain::Job &job)
{
    return engine::MethodFailure::error(codeOf(job.error()), job.errorString());
}

}  // namespace

KeychainBackend::KeychainBackend(QString service)
    : m_service(std::move(service))
{}

bool KeychainBackend::isUnavailable(const QString &code)
{
    // The catch-all otherError belongs to this group. Denied access does not, so a refusal by the
    // user is not taken for a missing store.
    return code == QLatin1String("noBackendAvailable") || code == QLatin1String("otherError") ||
           code == QLatin1String("notImplemented");
}

QCoro::Task<std::optional<QString>> KeychainBackend::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    // A key that was not stored is an ordinary answer, told apart from a stored empty text.
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw failureOf(job);
    co_return job.textData();
}

QCoro::Task<void> KeychainBackend::write(QString key, QString value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    co_await run(job);
    if (job.error() != QKeychain::NoError)
        throw failureOf(job);
}

QCoro::Task<void> KeychainBackend::remove(QString key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    // Removing a key that is not there counts as done, so a repeated remove succeeds.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw failureOf(job);
}

}  // namespace vorna::plugins
