#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace vorna {

// A permission or position error whose message a screen shows; what() is "Exception: "
// followed by the message, which callers strip before showing it.
class LocationError final : public std::exception
{
public:
    explicit LocationError(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

}  // namespace vorna
