/*
 * Looks up and edits header lists by walking them in order, and builds the response that stands
 * for a failed transport.
 */
#include "http_message.h"

#include <algorithm>

namespace vorna {

namespace {

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

HttpHeaders::HttpHeaders(QList<HttpHeader> entries)
    : m_entries(std::move(entries))
{}

QByteArray HttpHeaders::value(QByteArrayView name) const
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (sameName(it->name, name))
            return it->value;
    }
    return {};
}

bool HttpHeaders::contains(QByteArrayView name) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const HttpHeader &header) { return sameName(header.name, name); });
}

void HttpHeaders::set(QByteArray name, QByteArray value)
{
    // Has to come before the moves, as it still reads name. The new header goes to the end of the
    // list, not to the place of the old one.
    remove(name);
    m_entries.append({std::move(name), std::move(value)});
}

void HttpHeaders::remove(QByteArrayView name)
{
    m_entries.removeIf([&](const HttpHeader &header) { return sameName(header.name, name); });
}

HttpResponse HttpResponse::failed(QString why)
{
    HttpResponse response;
    // received() tells an answer by an empty failure, so an empty reason has to be replaced.
    response.failure = why.isEmpty() ? QStringLiteral("unknown") : std::move(why);
    return response;
}

}  // namespace vorna
