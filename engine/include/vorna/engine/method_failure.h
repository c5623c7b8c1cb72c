#pragma once

#include <vorna/engine/export.h>

#include <QString>

#include <exception>
#include <string>

namespace vorna::engine {

// The typed failure of a channel call: the other side has no handler for the method,
// or its handler failed with a code and a message.
class VORNA_ENGINE_CXX_API MethodFailure final : public std::exception
{
public:
    enum class Kind { NotImplemented, Error };

    static MethodFailure notImplemented(const QString &channel, const QString &method);
    static MethodFailure error(const QString &code, const QString &message);

    Kind kind() const { return m_kind; }
    bool isNotImplemented() const { return m_kind == Kind::NotImplemented; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    MethodFailure(Kind kind, QString code, QString message);

    Kind m_kind;
    QString m_code;
    QString m_message;
    std::string m_what;
};

}  // namespace vorna::engine
