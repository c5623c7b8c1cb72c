/*
 * Builds the exception that a failed channel call throws, either for a missing handler or method
 * or for an error with a code.
 */
#include <vorna/engine/method_failure.h>

namespace vorna::engine {

// The text joins the members, not the moved-from parameters, so m_code and m_message must be
// declared before m_what.
MethodFailure::MethodFailure(Kind kind, QString code, QString message)
    : m_kind(kind)
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_what(QString(m_code + QStringLiteral(": ") + m_message).toStdString())
{}

MethodFailure MethodFailure::notImplemented(const QString &channel, const QString &method)
{
    return MethodFailure(Kind::NotImplemented, QStringLiteral("notImplemented"),
                         QStringLiteral("no handler for %1 on channel %2").arg(method, channel));
}

MethodFailure MethodFailure::error(const QString &code, const QString &message)
{
    return MethodFailure(Kind::Error, code, message);
}

}  // namespace vorna::engine
