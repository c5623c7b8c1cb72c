#pragma once

#include <QHash>
#include <QString>

#include <stdexcept>

namespace vorna {

// The environment file loader fails to read or finds nothing in the file.
class DotEnvLoadError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A value was asked for before the environment file was loaded.
class DotEnvNotInitializedError final : public std::logic_error
{
public:
    DotEnvNotInitializedError();
};

// The environment file of the asset bundle: lines KEY=VALUE, loaded once at start-up.
// Blank lines and lines starting with "#" are skipped; a value in matching single or
// double quotes loses them.
class DotEnv final
{
public:
    // Throws DotEnvLoadError when the file is missing, unreadable or empty.
    static void load(const QString &path);
    static void loadFromText(const QByteArray &text);
    static void unload();

    static bool isInitialized();
    // Throws DotEnvNotInitializedError before a load.
    static const QHash<QString, QString> &env();
};

}  // namespace vorna
