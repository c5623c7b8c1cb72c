/*
 * Parses KEY=VALUE text into one process-wide hash that other code reads by key. load checks the
 * file and passes its bytes to loadFromText, which parses them and swaps in the new hash. env
 * returns a reference into that hash, so a caller must not keep it past unload.
 */
#include "dot_env.h"

#include <QFile>

#include <optional>

namespace vorna {

namespace {

std::optional<QHash<QString, QString>> s_env;

QString unquoted(const QString &value)
{
    // The size test keeps a lone quote character from counting as both ends; 'a b' in quotes
    // becomes a b.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

DotEnvNotInitializedError::DotEnvNotInitializedError()
    : std::logic_error("the environment file has not been loaded")
{}

void DotEnv::load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw DotEnvLoadError(QStringLiteral("no environment file at %1").arg(path).toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw DotEnvLoadError(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray text = file.readAll();
    if (text.trimmed().isEmpty())
        throw DotEnvLoadError(
            QStringLiteral("the environment file %1 is empty").arg(path).toStdString());
    loadFromText(text);
}

void DotEnv::loadFromText(const QByteArray &text)
{
    if (text.trimmed().isEmpty())
        throw DotEnvLoadError("the environment file is empty");
    QHash<QString, QString> env;
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Only the first "=" splits, so A=b=c gives A the value b=c; a line without "=" or with
        // nothing before it is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        // A key given twice keeps its last value.
        env.insert(line.left(equals).trimmed(), unquoted(line.mid(equals + 1).trimmed()));
    }
    // Replaced only after the whole text is parsed, so a load that throws leaves the earlier
    // values in place.
    s_env = std::move(env);
}

void DotEnv::unload()
{
    s_env.reset();
}

bool DotEnv::isInitialized()
{
    return s_env.has_value();
}

const QHash<QString, QString> &DotEnv::env()
{
    if (!s_env)
        throw DotEnvNotInitializedError();
    return *s_env;
}

}  // namespace vorna
