/*
 * Keeps secrets in a hash in memory, backed by one JSON file of string values. Each operation
 * calls load() first, which reads the file on first use, and each change rewrites the whole file
 * through save(). When save() throws, write() and remove() put the old entry back, so memory does
 * not keep a change that the caller was told had failed. The coroutines contain no wait and run to
 * their end in one go.
 */
#include "owner_file_backend.h"

#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

namespace vorna::plugins {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

OwnerFileBackend::OwnerFileBackend(QString filePath)
    : m_filePath(std::move(filePath))
{}

void OwnerFileBackend::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        throw engine::MethodFailure::error(QStringLiteral("readFailed"), file.errorString());
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The last argument turns parse exceptions off: bad text, an empty file included, gives a
    // discarded value, which fails the object test below like an array or a number would.
    const auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!document.is_object()) {
        // Keep the damaged file for inspection and start empty.
        const QString stem = m_filePath + QStringLiteral(".broken-") +
                             QString::number(QDateTime::currentMSecsSinceEpoch());
        // The name ends in the time in milliseconds; if that is taken, "-1", "-2" and so on are
        // tried, so an earlier set-aside file is not replaced.
        QString aside = stem;
        for (int n = 1; QFile::exists(aside); ++n)
            aside = stem + QLatin1Char('-') + QString::number(n);
        QFile::rename(m_filePath, aside);
        qWarning("vorna: the secret file %s was unreadable and was set aside as %s",
                 qUtf8Printable(m_filePath), qUtf8Printable(aside));
        return;
    }
    for (const auto &[key, value] : document.items()) {
        // Values of other types are skipped rather than refused.
        if (value.is_string())
            m_values.insert(QString::fromStdString(key),
                            QString::fromStdString(value.get<std::string>()));
    }
}

void OwnerFileBackend::save() const
{
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        throw engine::MethodFailure::error(QStringLiteral("writeFailed"),
                                           QStringLiteral("cannot create ") + info.absolutePath());
    // A folder needs the execute bit before its owner can reach the files inside, so it is added
    // here but not for the file itself.
    QFile::setPermissions(info.absolutePath(), kOwnerOnly | QFileDevice::ExeOwner);
    // This JSON type sorts its keys, so the text does not depend on the hash's order.
    nlohmann::json document = nlohmann::json::object();
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        document[it.key().toStdString()] = it.value().toStdString();
    const std::string text = document.dump();

    // The data goes to a temporary file that commit() renames over the old one. If a step in the
    // chain fails, the later ones are not run and the previous file stays as it was.
    QSaveFile file(m_filePath);
    // The temporary file takes these permissions before any secret is written to it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        throw engine::MethodFailure::error(QStringLiteral("writeFailed"), file.errorString());
    }
}

QCoro::Task<std::optional<QString>> OwnerFileBackend::read(QString key)
{
    load();
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> OwnerFileBackend::write(QString key, QString value)
{
    load();
    const auto previous = m_values.value(key);
    // value() gives an empty text for a missing key as well, so this flag decides whether undoing
    // means restoring or removing.
    const bool existed = m_values.contains(key);
    m_values.insert(key, value);
    try {
        save();
    } catch (...) {
        if (existed)
            m_values.insert(key, previous);
        else
            m_values.remove(key);
        throw;
    }
    // Nothing else in this body uses a coroutine keyword, so this statement is what makes it a
    // coroutine.
    co_return;
}

QCoro::Task<void> OwnerFileBackend::remove(QString key)
{
    load();
    const auto it = m_values.find(key);
    // An unknown key returns before save(), so the file is not rewritten for nothing.
    if (it == m_values.end())
        co_return;
    // The text is copied out first, because erase() invalidates the iterator and a failed save
    // needs the value back.
    const QString previous = *it;
    m_values.erase(it);
    try {
        save();
    } catch (...) {
        m_values.insert(key, previous);
        throw;
    }
}

}  // namespace vorna::plugins
