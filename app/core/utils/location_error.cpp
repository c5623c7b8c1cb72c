/*
 * Builds both texts of the error once, when it is constructed.
 */
#include "location_error.h"

namespace vorna {

// m_what is made from m_message, so m_message must stay declared first in the class.
LocationError::LocationError(QString message)
    : m_message(std::move(message))
    , m_what(QByteArrayLiteral("Exception: ") + m_message.toUtf8())
{}

}  // namespace vorna
