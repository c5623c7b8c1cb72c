#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace vorna {

struct HttpHeader
{
    QByteArray name;
    QByteArray value;
};

// Header lists keep the order they were set in; names compare ignoring case.
class HttpHeaders final
{
public:
    HttpHeaders() = default;
    explicit HttpHeaders(QList<HttpHeader> entries);

    // The value of the last header of that name, or empty.
    QByteArray value(QByteArrayView name) const;
    bool contains(QByteArrayView name) const;
    // Replaces every header of that name.
    void set(QByteArray name, QByteArray value);
    void remove(QByteArrayView name);
    const QList<HttpHeader> &entries() const { return m_entries; }

private:
    QList<HttpHeader> m_entries;
};

// One request as the interceptors of a client see it.
struct HttpRequest
{
    QByteArray method;
    QUrl url;
    // The path as the caller gave it, before the base address was put in front.
    QString path;
    HttpHeaders headers;
    std::optional<QByteArray> body;
    // Per-request options that interceptors hand to the ones after them.
    QHash<QByteArray, QVariant> extra;
    // Destroying any of these objects aborts the request in flight; one that is gone before
    // the request leaves keeps it from leaving. Each part of the app that ends requests adds
    // its own (a read's owners, the tiles a map no longer shows, a preview that ends).
    QList<QPointer<QObject>> cancelOn;
};

// An answer, or the failure of the transport when no answer arrived.
struct HttpResponse
{
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    // Why no answer arrived (time-out, refused or lost connection, TLS error); empty when
    // one did.
    QString failure;

    bool received() const { return failure.isEmpty(); }
    static HttpResponse failed(QString why);
};

}  // namespace vorna
